#include "map/escaping.h"

#include <algorithm>

#include "text/utf8.h"

namespace sidstar {
namespace {

constexpr char32_t kControlPictures = 0x2400;
constexpr char32_t kDeletePicture = 0x2421;
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr char kCapitalHexDigits[] = "0123456789ABCDEF";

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

bool HasUpperHalf(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 128; });
}

// The characters of `bytes` in UTF-8: read whole, so that a name is read by
// one rule and a code page's two-byte characters stay together. The check
// after the reading keeps the output well formed whatever a reading gives.
std::string Characters(std::string_view bytes, const TextReading& read) {
  return HasUpperHalf(bytes) ? Utf8OrWindows1252(read(bytes)) : std::string(bytes);
}

// Whether the UTF-8 of U+FFFE or U+FFFF (EF BF BE, EF BF BF) starts at `at`.
bool IsNoncharacterAt(std::string_view text, size_t at) {
  return text.substr(at, 2) == "\xEF\xBF" && at + 2 < text.size() &&
         (text[at + 2] == '\xBE' || text[at + 2] == '\xBF');
}

}  // namespace

TextReading ReadingOf(Platform& platform) {
  return [&platform](std::string_view bytes) { return platform.TextInUtf8(bytes); };
}

std::string XmlText(std::string_view bytes, const TextReading& read) {
  std::string out;
  AppendXmlText(out, bytes, read);
  return out;
}

void AppendXmlText(std::string& out, std::string_view bytes, const TextReading& read) {
  // Names, Ids and paths are nearly always plain: taken whole.
  if (std::none_of(bytes.begin(), bytes.end(),
                   [](char c) { return NeedsEscaping(static_cast<unsigned char>(c)); })) {
    out.append(bytes);
    return;
  }
  const std::string text = Characters(bytes, read);
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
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
        } else if (IsNoncharacterAt(text, at)) {
          out.append("\uFFFD");
          at += 2;
        } else {
          out.push_back(c);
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

std::string JsonString(std::string_view bytes, const TextReading& read) {
  std::string out;
  AppendJsonString(out, bytes, read);
  return out;
}

void AppendJsonString(std::string& out, std::string_view bytes, const TextReading& read) {
  out.push_back('"');
  // Names, Ids and paths are nearly always plain: taken whole.
  if (std::none_of(bytes.begin(), bytes.end(),
                   [](char c) { return NeedsJsonEscaping(static_cast<unsigned char>(c)); })) {
    out.append(bytes).push_back('"');
    return;
  }
  for (const char c : Characters(bytes, read)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (byte < 32) {
      out.append("\\u00");
      out.push_back(kHexDigits[byte >> 4]);
      out.push_back(kHexDigits[byte & 15]);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

}  // namespace sidstar
