// Field text primitives. Every key, field and number that sidstar writes is cut
// and rendered by these few operations, so their edge behaviour on short, empty
// and malformed input is part of the output format.
//
// A text is a byte string: every byte, NUL included, is an ordinary character,
// and nothing is trimmed or case-folded. Positions count from 1.
#ifndef SIDSTAR_TEXT_TEXT_H_
#define SIDSTAR_TEXT_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace sidstar {

// The piece of `text` that starts at `start` and is `count` bytes long.
// Empty text gives empty. A start below 1 counts as 1 without shortening the
// count (TextCopy("ABCDE", -3, 2) == "AB"). A start past the end or a negative
// count gives empty; a count reaching past the end stops at the end.
// The result views `text`'s bytes.
std::string_view TextCopy(std::string_view text, int32_t start, int32_t count);

// Position of the first occurrence of `needle` in `text`, or 0 when there is
// none, when either is empty, or when `needle` is longer than `text`.
int32_t TextPos(std::string_view needle, std::string_view text);

// `value` in decimal: no sign, no leading zeros, no blanks; 0 gives "0".
std::string DecimalText(uint64_t value);

// `text` widened on the left with `fill` to `width` bytes; never shortened.
std::string PadLeft(std::string_view text, uint32_t width, char fill);

// `text` with "." inserted six bytes from its end: the join of
// TextCopy(text, 1, L - 6), "." and TextCopy(text, L - 5, 6). No byte is
// looked at, so "" gives ".", "1234" gives ".1234", "-123456" gives "-.123456".
std::string FormatCoordinate(std::string_view text);

// Appends FormatCoordinate(text) to `out` without building a temporary.
void AppendCoordinate(std::string& out, std::string_view text);

}  // namespace sidstar

#endif  // SIDSTAR_TEXT_TEXT_H_
