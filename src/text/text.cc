#include "text/text.h"

#include <algorithm>

namespace sidstar {

std::string_view TextCopy(std::string_view text, int32_t start, int32_t count) {
  if (text.empty()) return {};
  // Clamping the start does not shorten the count: the format depends on it.
  const int64_t first = start < 1 ? 1 : start;
  const int64_t length = static_cast<int64_t>(text.size());
  if (first > length || count < 0) return {};
  const int64_t available = length - first + 1;
  const int64_t taken = std::min<int64_t>(count, available);
  return text.substr(static_cast<size_t>(first - 1), static_cast<size_t>(taken));
}

int32_t TextPos(std::string_view needle, std::string_view text) {
  if (needle.empty() || text.empty() || needle.size() > text.size()) return 0;
  const size_t found = text.find(needle);
  if (found == std::string_view::npos) return 0;
  // Positions are 32-bit in the format; a match beyond that cannot be named.
  if (found >= static_cast<size_t>(INT32_MAX)) return 0;
  return static_cast<int32_t>(found) + 1;
}

std::string DecimalText(uint64_t value) {
  char digits[20];
  size_t used = 0;
  do {
    digits[used++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  std::string result(used, '0');
  std::reverse_copy(digits, digits + used, result.begin());
  return result;
}

std::string PadLeft(std::string_view text, uint32_t width, char fill) {
  std::string result;
  if (text.size() < width) result.assign(width - text.size(), fill);
  result.append(text);
  return result;
}

void AppendCoordinate(std::string& out, std::string_view text) {
  // Lengths are clamped to 32 bits like every position of the format.
  const int64_t length = std::min<int64_t>(static_cast<int64_t>(text.size()), INT32_MAX);
  const int32_t l = static_cast<int32_t>(length);
  out.append(TextCopy(text, 1, l - 6));
  out.push_back('.');
  out.append(TextCopy(text, l - 5, 6));
}

std::string FormatCoordinate(std::string_view text) {
  std::string result;
  AppendCoordinate(result, text);
  return result;
}

}  // namespace sidstar
