/*
 * Escapes bytes as %XX and reads them back, one pass each way; decoding rejects nothing and copies
 * a malformed escape through unchanged.
 */
#include "text/percent.h"

namespace sidstar {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsUnreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Needs a character that IsHexDigit accepts; others give a meaningless number.
int HexValue(char c) {
  if (c <= '9') return c - '0';
  // Setting bit 0x20 folds capitals to lower case: 'C' (0x43) becomes 'c', giving 12.
  return (c | 0x20) - 'a' + 10;
}

}  // namespace

std::string PercentEncoded(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    // Where char is signed, bytes above 127 would index before kHexDigits; 0xC9 gives 12 and 9.
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHexDigits[byte >> 4]);
      out.push_back(kHexDigits[byte & 15]);
    }
  }
  return out;
}

std::string PercentDecoded(std::string_view text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && IsHexDigit(text[i + 1]) &&
        IsHexDigit(text[i + 2])) {
      bytes += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      // A decoded '%' is never read again: "%2541" gives "%41".
      i += 2;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

}  // namespace sidstar
