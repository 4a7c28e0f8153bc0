// The layout of procedure source lines: which lines carry procedures and
// points, and how their fields are cut. The conversion and the check both cut
// lines here, so the check tells exactly what the conversion will make.
#ifndef SIDSTAR_CONVERT_LINE_FORMAT_H_
#define SIDSTAR_CONVERT_LINE_FORMAT_H_

#include <cstdint>
#include <string_view>

#include "convert/block_bits.h"
#include "text/text.h"

namespace sidstar {

enum class LineKind { kHeader, kPoint, kOther };

constexpr std::string_view kFieldSeparator = "|";
// Fields are cut from at most 100 bytes after the first two, so only the
// first kLineWindow bytes of a line take part.
constexpr int32_t kFieldWindow = 100;
constexpr uint64_t kLineWindow = 2 + kFieldWindow;
// Lines are kept with at least this many readable bytes after them, so that
// a field cut from one can be copied in one move, reaching past its end.
constexpr size_t kFieldSlack = 16;
// A point line whose name is exactly this one blank carries no point.
constexpr std::string_view kDroppedPointName = " ";

// A procedure header starts with "P", a point line with "S", compared byte
// for byte (a lower-case p or s is neither); every other line carries nothing.
constexpr char kHeaderFirstByte = 'P';
// Every line is sorted, so this is TextCopy(line, 1, 1) reduced to what it
// gives here.
inline LineKind KindOfLine(std::string_view line) {
  if (line.empty()) return LineKind::kOther;
  if (line[0] == kHeaderFirstByte) return LineKind::kHeader;
  if (line[0] == 'S') return LineKind::kPoint;
  return LineKind::kOther;
}

// The part of a header or point line that fields are cut from: the second
// byte is never looked at, and whatever lies past kLineWindow is ignored.
inline std::string_view FieldWindow(std::string_view line) {
  return TextCopy(line, 3, kFieldWindow);
}

struct Field {
  std::string_view text;
  bool separated;  // false: its "|" was missing, so the text is empty
};

// Cuts the next field off the front of `remainder`. A missing separator gives
// an empty field and leaves the remainder as it was, so every later field of
// the line is empty too.
inline Field CutField(std::string_view& remainder) {
  const int32_t p = TextPos(kFieldSeparator, remainder);
  const std::string_view text = TextCopy(remainder, 1, p - 1);
  remainder = TextCopy(remainder, p + 1, kFieldWindow);
  return Field{text, p != 0};
}

// Where the field separators of a line lie: marks over the memory the line
// lies in, whose position `start` holds the line's first byte.
struct SeparatorMarks {
  const BlockBits& marks;
  size_t start;
};

// The fields of one header or point line, cut as CutField cuts them from its
// FieldWindow, but from its separators marked beforehand, so no byte is
// searched. Every field, even an empty one, is a view into the line.
class MarkedFields {
 public:
  MarkedFields(std::string_view line, SeparatorMarks separators)
      : separators_(separators.marks),
        base_(line.data() - separators.start),
        next_(separators.start + (line.size() < 2 ? line.size() : 2)),
        end_(separators.start + (line.size() < kLineWindow ? line.size() : kLineWindow)) {}

  std::string_view Next() {
    const size_t at = separators_.FirstFrom(next_);
    // Empty, and so is every later field; its bytes still lie in the line.
    if (at >= end_) return std::string_view(base_ + next_, 0);
    const std::string_view field(base_ + next_, at - next_);
    next_ = at + 1;
    return field;
  }

 private:
  const BlockBits& separators_;
  const char* base_;  // where position 0 of the marks lies
  size_t next_;       // where the rest of the window starts
  size_t end_;        // where the window ends
};

// Lines up to this long lie inside the field window and have their marks in
// one word, as far as it reaches.
constexpr size_t kShortLine = 64;
static_assert(kShortLine <= kLineWindow);

// Where the first N fields of a line of 1 to kShortLine bytes end: the
// positions of its first N separators past its first two bytes, as
// MarkedFields would cut them, found in one word of marks without a branch
// on where they lie. False when fewer than N separators lie in the first
// BlockBits::kWordReach bytes, which is all that word holds.
template <size_t N>
bool ShortLineFieldEnds(std::string_view line, SeparatorMarks separators, size_t (&ends)[N]) {
  uint64_t marks = separators.marks.WordFrom(separators.start) & ~uint64_t{3};
  marks &= ~uint64_t{0} >> (64 - line.size());
  // Taken without a test each; they count only when the last one was there.
  uint64_t last = marks;
  for (size_t& end : ends) {
    last = marks;
    end = static_cast<size_t>(BlockBits::TrailingZerosOrSome(marks));
    marks &= marks - 1;
  }
  return last != 0;
}

}  // namespace sidstar

#endif  // SIDSTAR_CONVERT_LINE_FORMAT_H_
