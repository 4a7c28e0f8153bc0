#include "check/json_text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace sidstar {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// A byte that is no part of a well-formed UTF-8 sequence is read as
// Windows-1252, so that the text stays valid JSON whatever the sources hold.
void AppendWindows1252(std::string& out, unsigned char byte) {
  AppendUtf8(out, Windows1252Character(byte));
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

std::string PathUri(std::string_view source_path, Platform& names) {
  std::string uri;
  const std::vector<std::string_view> parts = SplitPath(source_path);
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) uri.push_back('/');
    for (const char c : names.NameInUtf8(std::string(parts[i]))) {
      const auto byte = static_cast<unsigned char>(c);
      if (IsUnreserved(byte)) {
        uri.push_back(c);
      } else {
        uri.push_back('%');
        uri.push_back(kHexDigits[byte >> 4]);
        uri.push_back(kHexDigits[byte & 15]);
      }
    }
  }
  return uri;
}

}  // namespace sidstar
