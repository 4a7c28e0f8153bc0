#include "map/escaping.h"

#include <algorithm>
#include <array>

namespace sidstar {
namespace {

// Bytes 128 to 159; the rest of the upper half is Latin-1.
constexpr std::array<char32_t, 32> kUpperControlsRow = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t kControlPictures = 0x2400;
constexpr char32_t kDeletePicture = 0x2421;
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr char kCapitalHexDigits[] = "0123456789ABCDEF";

void AppendDecoded(std::string& out, unsigned char byte) {
  if (byte < 128) {
    out.push_back(static_cast<char>(byte));
  } else {
    AppendUtf8(out, Windows1252Character(byte));
  }
}

// The bytes a link carries as they are (RFC 3986 section 2.3).
bool IsUnreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

// Whether XmlText changes `byte`: markup, control bytes and the upper half.
bool NeedsEscaping(unsigned char byte) {
  return byte < 32 || byte >= 127 || byte == '&' || byte == '<' || byte == '>' || byte == '"' ||
         byte == '\'';
}

// Whether AppendJsonString changes `byte`: quote, backslash, control bytes
// and the upper half.
bool NeedsJsonEscaping(unsigned char byte) {
  return byte < 32 || byte >= 128 || byte == '"' || byte == '\\';
}

}  // namespace

char32_t Windows1252Character(unsigned char byte) {
  if (byte >= 128 && byte < 160) return kUpperControlsRow[byte - 128];
  return byte;
}

void AppendUtf8(std::string& out, char32_t character) {
  if (character < 0x80) {
    out.push_back(static_cast<char>(character));
  } else if (character < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (character >> 6)));
    out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
  } else if (character < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (character >> 12)));
    out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (character >> 18)));
    out.push_back(static_cast<char>(0x80 | ((character >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
  }
}

std::string XmlText(std::string_view bytes) {
  std::string out;
  AppendXmlText(out, bytes);
  return out;
}

void AppendXmlText(std::string& out, std::string_view bytes) {
  // Names, Ids and paths are nearly always plain: taken whole.
  if (std::none_of(bytes.begin(), bytes.end(),
                   [](char c) { return NeedsEscaping(static_cast<unsigned char>(c)); })) {
    out.append(bytes);
    return;
  }
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&':
        out.append("&amp;");
        break;
      case '<':
        out.append("&lt;");
        break;
      case '>':
        out.append("&gt;");
        break;
      case '"':
        out.append("&quot;");
        break;
      case '\'':
        out.append("&apos;");
        break;
      default:
        if (byte < 32) {
          AppendUtf8(out, kControlPictures + byte);
        } else if (byte == 127) {
          AppendUtf8(out, kDeletePicture);
        } else {
          AppendDecoded(out, byte);
        }
    }
  }
}

std::string PercentEncoded(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kCapitalHexDigits[byte >> 4]);
      out.push_back(kCapitalHexDigits[byte & 15]);
    }
  }
  return out;
}

std::string JsonString(std::string_view bytes) {
  std::string out;
  AppendJsonString(out, bytes);
  return out;
}

void AppendJsonString(std::string& out, std::string_view bytes) {
  out.push_back('"');
  // Names, Ids and paths are nearly always plain: taken whole.
  if (std::none_of(bytes.begin(), bytes.end(),
                   [](char c) { return NeedsJsonEscaping(static_cast<unsigned char>(c)); })) {
    out.append(bytes).push_back('"');
    return;
  }
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (byte < 32) {
      out.append("\\u00");
      out.push_back(kHexDigits[byte >> 4]);
      out.push_back(kHexDigits[byte & 15]);
    } else {
      AppendDecoded(out, byte);
    }
  }
  out.push_back('"');
}

}  // namespace sidstar
