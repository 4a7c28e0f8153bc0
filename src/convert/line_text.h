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

#include "convert/line_format.h"
#include "text/text.h"

namespace sidstar {

// Pieces of an output line besides plain text.
struct Number {  // PadLeft(DecimalText(value), width, "0")
  uint64_t value;
  uint32_t width;
};
// A field cut from a source line, which has kFieldSlack readable bytes after
// it, so it can be copied in one move that reaches past its end; an empty
// field too points into its line.
struct SourceField {
  std::string_view text;
};
struct Coordinate {  // FormatCoordinate(text) of a field
  std::string_view text;
};

inline size_t MostBytes(std::string_view text) { return text.size(); }
inline size_t MostBytes(Number number) { return std::max<size_t>(number.width, kMaxDecimalDigits); }
// Room for the moves past the end, too.
inline size_t MostBytes(SourceField field) { return std::max(field.text.size(), kFieldSlack); }
inline size_t MostBytes(Coordinate coordinate) {
  return coordinate.text.size() + 1 + 2 * kFieldSlack;
}

inline char* Put(char* out, std::string_view text) {
  // Pieces are mostly a few bytes long: they are copied as two overlapping
  // words or halves, without a library call; never a byte outside the view is
  // read. An empty view may have null data and is never touched.
  const char* in = text.data();
  const size_t size = text.size();
  if (size >= 8 && size <= 16) {
    std::memcpy(out, in, 8);
    std::memcpy(out + size - 8, in + size - 8, 8);
  } else if (size >= 4 && size < 8) {
    std::memcpy(out, in, 4);
    std::memcpy(out + size - 4, in + size - 4, 4);
  } else if (size > 0 && size < 4) {
    out[0] = in[0];
    out[size / 2] = in[size / 2];
    out[size - 1] = in[size - 1];
  } else if (size > 16) {
    std::memcpy(out, in, size);
  }
  return out + size;
}
inline char* Put(char* out, Number number) {
  return out + WritePaddedDecimal(out, number.value, number.width);
}
inline char* Put(char* out, SourceField field) {
  const std::string_view text = field.text;
  if (text.size() > kFieldSlack) {
    std::memcpy(out, text.data(), text.size());
  } else {
    std::memcpy(out, text.data(), kFieldSlack);
  }
  return out + text.size();
}
inline char* Put(char* out, Coordinate coordinate) {
  const CoordinatePieces pieces = SplitCoordinate(coordinate.text);
  out = Put(out, SourceField{pieces.before_point});
  *out++ = '.';
  return Put(out, SourceField{pieces.after_point});
}

// Writes FormatCoordinate of the `size` bytes at `field`, at most
// kFieldSlack of them with kFieldSlack readable bytes after them, in two
// moves that may reach past both ends; `out` has room for 2 * kFieldSlack + 1
// bytes. Returns the end of what it wrote.
inline char* PutShortCoordinate(char* out, const char* field, size_t size) {
  const size_t whole = CoordinateWholeSize(size);
  std::memcpy(out, field, kFieldSlack);
  out[whole] = '.';
  std::memcpy(out + whole + 1, field + whole, kFieldSlack);
  return out + size + 1;
}

// Pieces of the short ways, which have made sure that they fit the fixed
// moves: a field of at most kFieldSlack bytes with kFieldSlack readable bytes
// from its start, copied in one move that may reach past its end; numbers of
// exactly two and three digits.
struct ShortField {
  const char* text;
  size_t size;
  bool Fits() const { return size <= kFieldSlack; }
};
inline char* Put(char* out, ShortField field) {
  std::memcpy(out, field.text, kFieldSlack);
  return out + field.size;
}
struct ShortCoordinate {  // FormatCoordinate of a ShortField
  ShortField field;
};
inline char* Put(char* out, ShortCoordinate coordinate) {
  return PutShortCoordinate(out, coordinate.field.text, coordinate.field.size);
}
struct TwoDigits {  // below 100
  uint64_t value;
};
inline char* Put(char* out, TwoDigits number) {
  std::memcpy(out, &kDigitPairs[2 * number.value], 2);
  return out + 2;
}
struct ThreeDigits {  // below 1000
  uint64_t value;
};
inline char* Put(char* out, ThreeDigits number) {
  *out = static_cast<char>('0' + number.value / 100);
  return Put(out + 1, TwoDigits{number.value % 100});
}

// A string literal: its length is part of its type, so copying it compiles
// to a few moves.
template <size_t kSize>
struct Literal {
  const char* text;
};
template <size_t kSize>
size_t MostBytes(Literal<kSize>) {
  return kSize;
}
template <size_t kSize>
char* Put(char* out, Literal<kSize> literal) {
  std::memcpy(out, literal.text, kSize);
  return out + kSize;
}

// A string literal is taken with its length, other text as a view; numbers
// and coordinates as they are.
template <size_t kArray>
Literal<kArray - 1> AsPiece(const char (&literal)[kArray]) {
  return {literal};
}
template <typename Piece>
auto AsPiece(const Piece& piece) {
  if constexpr (std::is_convertible_v<const Piece&, std::string_view>) {
    return std::string_view(piece);
  } else {
    return piece;
  }
}

// The most bytes the pieces can take together.
template <typename... Pieces>
size_t MostBytesOfAll(const Pieces&... pieces) {
  return (MostBytes(pieces) + ...);
}

// Writes the pieces one after another at `out`, which has room for
// MostBytesOfAll of them, and returns the end of what was written. Always
// inlined: only there are the literal pieces known, and stored as immediates.
template <typename... Pieces>
[[gnu::always_inline]] inline char* PutAll(char* out, const Pieces&... pieces) {
  ((out = Put(out, pieces)), ...);
  return out;
}

// Joins the pieces of one output line in a buffer that is allocated once per
// kind block and grows only for a line longer than any before it: the walk
// allocates nothing per line. Room for the whole line is made first, from
// the pieces themselves, so each piece is one copy without a check.
class LineText {
 public:
  template <typename... Pieces>
  std::string_view Join(const Pieces&... pieces) {
    const size_t most = MostBytesOfAll(pieces...);
    if (most > text_.size()) text_.resize(std::max(most, 2 * text_.size()));
    char* const end = PutAll(text_.data(), pieces...);
    return std::string_view(text_.data(), static_cast<size_t>(end - text_.data()));
  }

 private:
  std::string text_ = std::string(256, '\0');
};

}  // namespace sidstar

#endif  // SIDSTAR_CONVERT_LINE_TEXT_H_
