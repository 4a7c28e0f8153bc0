/*
 * Appends text to a string as a quoted JSON literal. One scan decides between copying the text
 * whole and going through it byte by byte to escape it.
 */
#include "text/json_string.h"

#include <algorithm>

namespace sidstar {
namespace {

constexpr char kSmallHexDigits[] = "0123456789abcdef";
constexpr char kCapitalHexDigits[] = "0123456789ABCDEF";

// Whether AppendJsonQuoted changes `byte`: quote, backslash, control bytes.
bool NeedsEscaping(unsigned char byte) { return byte < 32 || byte == '"' || byte == '\\'; }

}  // namespace

void AppendJsonQuoted(std::string& out, std::string_view text, HexCase hex) {
  out.push_back('"');
  // Names, Ids and paths are nearly always plain: taken whole.
  if (std::none_of(text.begin(), text.end(),
                   [](char c) { return NeedsEscaping(static_cast<unsigned char>(c)); })) {
    out.append(text).push_back('"');
    return;
  }
  const char* const digits = hex == HexCase::kSmall ? kSmallHexDigits : kCapitalHexDigits;
  for (const char c : text) {
    // Where char is signed, a UTF-8 byte above 127 would be negative and pass for a control
    // character.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (byte < 32) {
      out.append("\\u00");
      out.push_back(digits[byte >> 4]);
      out.push_back(digits[byte & 15]);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

}  // namespace sidstar
