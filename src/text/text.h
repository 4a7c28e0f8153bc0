// Field text primitives. Every key, field and number that sidstar writes is cut
// and rendered by these few operations, so their edge behaviour on short, empty
// and malformed input is part of the output format.
//
// A text is a byte string: every byte, NUL included, is an ordinary character,
// and nothing is trimmed or case-folded. Positions count from 1.
#ifndef SIDSTAR_TEXT_TEXT_H_
#define SIDSTAR_TEXT_TEXT_H_

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "text/line_layout.h"

namespace sidstar {

// The piece of `text` that starts at `start` and is `count` bytes long.
// Empty text gives empty. A start below 1 counts as 1 without shortening the
// count (TextCopy("ABCDE", -3, 2) == "AB"). A start past the end or a negative
// count gives empty; a count reaching past the end stops at the end.
// The result views `text`'s bytes.
// Defined here so the conversion's per-line cutting compiles to a few
// instructions instead of a call.
inline std::string_view TextCopy(std::string_view text, int32_t start, int32_t count) {
  if (text.empty()) return {};
  // Clamping the start does not shorten the count: the format depends on it.
  const int64_t first = start < 1 ? 1 : start;
  const int64_t length = static_cast<int64_t>(text.size());
  if (first > length || count < 0) return {};
  const int64_t available = length - first + 1;
  const int64_t taken = count < available ? count : available;
  return text.substr(static_cast<size_t>(first - 1), static_cast<size_t>(taken));
}

// Position of the first occurrence of `needle` in `text`, or 0 when there is
// none, when either is empty, or when `needle` is longer than `text`.
inline int32_t TextPos(std::string_view needle, std::string_view text) {
  if (needle.empty() || text.empty() || needle.size() > text.size()) return 0;
  // A one-byte needle, the separator, is a plain byte search.
  const size_t found = needle.size() == 1 ? text.find(needle[0]) : text.find(needle);
  if (found == std::string_view::npos) return 0;
  // Positions are 32-bit in the format; a match beyond that cannot be named.
  if (found >= static_cast<size_t>(INT32_MAX)) return 0;
  return static_cast<int32_t>(found) + 1;
}

// `value` in decimal: no sign, no leading zeros, no blanks; 0 gives "0".
std::string DecimalText(uint64_t value);

// `text` widened on the left with `fill` to `width` bytes; never shortened.
std::string PadLeft(std::string_view text, uint32_t width, char fill);

// The longest DecimalText: 2^64 - 1 has 20 digits.
constexpr size_t kMaxDecimalDigits = 20;

// Writes PadLeft(DecimalText(value), width, '0') at `out`, which has room for
// max(width, kMaxDecimalDigits) bytes, and returns its length. Builds no
// string, for numbers written once per output line. WritePaddedDecimal below
// is the one to call; this one serves it for the rarer numbers.
size_t WriteAnyPaddedDecimal(char* out, uint64_t value, uint32_t width);

// "00", "01", ... "99" one after another.
inline constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// As WriteAnyPaddedDecimal.
inline size_t WritePaddedDecimal(char* out, uint64_t value, uint32_t width) {
  // Point and procedure numbers are nearly always below 1000 and widened to
  // 2 or 3: those are written here, without a call, their last two digits
  // as one pair. Leading digits come out as zeros.
  if (value >= 1000 || width > 3) return WriteAnyPaddedDecimal(out, value, width);
  const size_t digits = value < 10 ? 1 : value < 100 ? 2 : 3;
  const size_t size = digits > width ? digits : width;
  if (size == 1) {
    out[0] = static_cast<char>('0' + value);
    return 1;
  }
  std::memcpy(out + size - 2, &kDigitPairs[2 * (value % 100)], 2);
  if (size == 3) out[0] = static_cast<char>('0' + value / 100);
  return size;
}

// `text` with "." inserted six bytes from its end: the join of
// TextCopy(text, 1, L - 6), "." and TextCopy(text, L - 5, 6). No byte is
// looked at, so "" gives ".", "1234" gives ".1234", "-123456" gives "-.123456".
std::string FormatCoordinate(std::string_view text);

// Appends FormatCoordinate(text) to `out` without building a temporary.
void AppendCoordinate(std::string& out, std::string_view text);

// The two pieces that FormatCoordinate joins with "." between them, as views
// of `text`, for writers that copy pieces rather than build the whole text.
struct CoordinatePieces {
  std::string_view before_point;  // TextCopy(text, 1, L - 6)
  std::string_view after_point;   // TextCopy(text, L - 5, 6)
};
// How many bytes of a coordinate of `size` bytes (below INT32_MAX) go before
// the point: both copies of FormatCoordinate reduce to a split six bytes from
// the end, or before the first byte of a shorter text.
inline size_t CoordinateWholeSize(size_t size) {
  return size > kCoordinateFractionDigits ? size - kCoordinateFractionDigits : 0;
}

inline CoordinatePieces SplitCoordinate(std::string_view text) {
  // Lengths are clamped to 32 bits like every position of the format.
  if (text.size() >= static_cast<size_t>(INT32_MAX)) {
    const int32_t l = INT32_MAX;
    constexpr int32_t kDigits = kCoordinateFractionDigits;
    return {TextCopy(text, 1, l - kDigits), TextCopy(text, l - kDigits + 1, kDigits)};
  }
  const size_t whole = CoordinateWholeSize(text.size());
  return {std::string_view(text.data(), whole),
          std::string_view(text.data() + whole, text.size() - whole)};
}

}  // namespace sidstar

#endif  // SIDSTAR_TEXT_TEXT_H_
