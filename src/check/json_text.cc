#include "check/json_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace sidstar {
namespace {

// Bytes 128 to 159; the rest of the upper half is Latin-1. The five bytes the
// code page leaves undefined stand for the control character of the same
// number, as browsers read them.
constexpr std::array<char32_t, 32> kWindows1252Row = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendUtf8Of(std::string& out, char32_t character) {
  if (character < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (character >> 6)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (character >> 12)));
    out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
  }
  out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
}

void AppendWindows1252(std::string& out, unsigned char byte) {
  AppendUtf8Of(out, byte < 160 ? kWindows1252Row[byte - 128] : char32_t{byte});
}

// The length of the well-formed UTF-8 sequence at the start of `bytes`, or 0.
size_t Utf8SequenceLength(std::string_view bytes) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80;   // the range of the second byte, narrowed where
  unsigned char high = 0xBF;  // overlong forms, surrogates or > U+10FFFF start
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (bytes.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

void AppendEscaped(std::string& out, unsigned char byte) {
  if (byte == '"' || byte == '\\') {
    out.push_back('\\');
    out.push_back(static_cast<char>(byte));
  } else if (byte < 32) {
    out.append("\\u00");
    out.push_back(kHexDigits[byte >> 4]);
    out.push_back(kHexDigits[byte & 15]);
  } else {
    out.push_back(static_cast<char>(byte));
  }
}

bool IsUnreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const size_t length = Utf8SequenceLength(bytes);
    if (length == 0) return false;
    bytes.remove_prefix(length);
  }
  return true;
}

void AppendJsonText(std::string& out, std::string_view bytes) {
  const bool utf8 = IsUtf8(bytes);
  out.push_back('"');
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 128 || utf8) {
      AppendEscaped(out, byte);
    } else {
      AppendWindows1252(out, byte);
    }
  }
  out.push_back('"');
}

void AppendJsonMessage(std::string& out, std::string_view bytes) {
  out.push_back('"');
  while (!bytes.empty()) {
    const auto byte = static_cast<unsigned char>(bytes.front());
    const size_t length = Utf8SequenceLength(bytes);
    if (byte < 128) {
      AppendEscaped(out, byte);
    } else if (length > 0) {
      out.append(bytes.substr(0, length));
    } else {
      AppendWindows1252(out, byte);
    }
    bytes.remove_prefix(std::max<size_t>(length, 1));
  }
  out.push_back('"');
}

std::string SlashedPath(std::string_view source_path) {
  std::string path(source_path);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string PathUri(std::string_view source_path) {
  std::string uri;
  for (const char c : source_path) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\') {
      uri.push_back('/');
    } else if (IsUnreserved(byte)) {
      uri.push_back(c);
    } else {
      uri.push_back('%');
      uri.push_back(kHexDigits[byte >> 4]);
      uri.push_back(kHexDigits[byte & 15]);
    }
  }
  return uri;
}

}  // namespace sidstar
