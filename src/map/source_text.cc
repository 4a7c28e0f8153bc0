#include "map/source_text.h"

#include <algorithm>

#include "text/json_string.h"
#include "text/utf8.h"
#include "text/xml_text.h"

namespace sidstar {
namespace {

bool HasUpperHalf(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 128; });
}

// The characters of `bytes` in UTF-8, in `held` where they are not `bytes`
// themselves: read whole, so that a name is read by one rule and a code
// page's two-byte characters stay together. The check after the reading
// keeps the output well formed whatever a reading gives.
std::string_view Characters(std::string_view bytes, const TextReading& read, std::string& held) {
  if (!HasUpperHalf(bytes)) return bytes;
  held = Utf8OrWindows1252(read(bytes));
  return held;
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
  std::string held;
  AppendXmlEscaped(out, Characters(bytes, read, held));
}

std::string JsonString(std::string_view bytes, const TextReading& read) {
  std::string out;
  AppendJsonString(out, bytes, read);
  return out;
}

void AppendJsonString(std::string& out, std::string_view bytes, const TextReading& read) {
  std::string held;
  AppendJsonQuoted(out, Characters(bytes, read, held), HexCase::kSmall);
}

}  // namespace sidstar
