#include "text/shown_text.h"

#include "text/text.h"

namespace sidstar {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendHexEscape(std::string& out, unsigned char byte) {
  out.append("\\x");
  out.push_back(kHexDigits[byte >> 4]);
  out.push_back(kHexDigits[byte & 15]);
}

}  // namespace

// Names keep their bytes (editors must find the file) except control bytes,
// which would break the one-line-per-finding form or reach the terminal.
std::string ControlBytesEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsControlByte(c)) {
      AppendHexEscape(out, byte);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string Quoted(std::string_view value) {
  std::string out = "\"";
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (IsControlByte(c) || byte >= 128) {
      AppendHexEscape(out, byte);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
  return out;
}

std::string Counted(uint64_t count, std::string_view word) {
  std::string out = DecimalText(count);
  out.append(" ").append(word);
  if (count != 1) out.push_back('s');
  return out;
}

}  // namespace sidstar
