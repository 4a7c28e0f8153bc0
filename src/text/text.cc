/*
 * Renders numbers, padded text and coordinates as bytes. Both coordinate functions take their
 * pieces from SplitCoordinate, so appending and returning give the same text.
 */
#include "text/text.h"

#include <algorithm>

namespace sidstar {

size_t WriteAnyPaddedDecimal(char* out, uint64_t value, uint32_t width) {
  size_t digits = 1;
  for (uint64_t rest = value; rest >= 10; rest /= 10) ++digits;
  // Digits are written backwards from the end, so the size comes first: 70 at width 3 gives 3,
  // then '0', '7' and a filling '0'.
  const size_t size = std::max<size_t>(digits, width);
  char* at = out + size;
  do {
    *--at = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (at != out) *--at = '0';
  return size;
}

std::string DecimalText(uint64_t value) {
  char digits[kMaxDecimalDigits];
  return std::string(digits, WritePaddedDecimal(digits, value, 0));
}

std::string PadLeft(std::string_view text, uint32_t width, char fill) {
  std::string result;
  // Without this test the unsigned subtraction would wrap for a longer text.
  if (text.size() < width) result.assign(width - text.size(), fill);
  result.append(text);
  return result;
}

void AppendCoordinate(std::string& out, std::string_view text) {
  const CoordinatePieces pieces = SplitCoordinate(text);
  out.append(pieces.before_point);
  out.push_back('.');
  out.append(pieces.after_point);
}

std::string FormatCoordinate(std::string_view text) {
  std::string result;
  AppendCoordinate(result, text);
  return result;
}

}  // namespace sidstar
