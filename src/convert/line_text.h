// Output lines joined from their pieces: texts, zero-padded numbers and
// coordinates, rendered exactly as PadLeft(DecimalText(...)) and
// FormatCoordinate render them, in one reused buffer.
#ifndef SIDSTAR_CONVERT_LINE_TEXT_H_
#define SIDSTAR_CONVERT_LINE_TEXT_H_

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "text/text.h"

namespace sidstar {

// Pieces of an output line besides plain text.
struct Number {  // PadLeft(DecimalText(value), width, "0")
  uint64_t value;
  uint32_t width;
};
struct Coordinate {  // FormatCoordinate(text)
  std::string_view text;
};

inline size_t MostBytes(std::string_view text) { return text.size(); }
inline size_t MostBytes(Number number) { return std::max<size_t>(number.width, kMaxDecimalDigits); }
inline size_t MostBytes(Coordinate coordinate) { return coordinate.text.size() + 1; }

inline char* Put(char* out, std::string_view text) {
  // std::copy, unlike memcpy, takes the null data of an empty view.
  return std::copy(text.begin(), text.end(), out);
}
inline char* Put(char* out, Number number) {
  return out + WritePaddedDecimal(out, number.value, number.width);
}
inline char* Put(char* out, Coordinate coordinate) {
  const CoordinatePieces pieces = SplitCoordinate(coordinate.text);
  out = Put(out, pieces.before_point);
  *out++ = '.';
  // The usual six fraction digits are copied without a call.
  if (pieces.after_point.size() != 6) return Put(out, pieces.after_point);
  std::memcpy(out, pieces.after_point.data(), 6);
  return out + 6;
}

// Text of any kind is taken as a view; numbers and coordinates as they are.
template <typename Piece>
auto AsPiece(const Piece& piece) {
  if constexpr (std::is_convertible_v<const Piece&, std::string_view>) {
    return std::string_view(piece);
  } else {
    return piece;
  }
}

// Joins the pieces of one output line in a buffer that is allocated once per
// kind block and grows only for a line longer than any before it: the walk
// allocates nothing per line. Room for the whole line is made first, from
// the pieces themselves, so each piece is one copy without a check.
class LineText {
 public:
  template <typename... Pieces>
  std::string_view Join(const Pieces&... pieces) {
    const size_t most = (MostBytes(pieces) + ...);
    if (most > text_.size()) text_.resize(std::max(most, 2 * text_.size()));
    char* out = text_.data();
    ((out = Put(out, pieces)), ...);
    return std::string_view(text_.data(), static_cast<size_t>(out - text_.data()));
  }

 private:
  std::string text_ = std::string(256, '\0');
};

}  // namespace sidstar

#endif  // SIDSTAR_CONVERT_LINE_TEXT_H_
