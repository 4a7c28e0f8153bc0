// Field cutting from separators marked beforehand: how the reader and the
// conversion cut the fields of a line without searching its bytes. Gives
// exactly what the cutting rules of line_format.h give, which the tests hold
// it to.
#ifndef SIDSTAR_CONVERT_MARKED_FIELDS_H_
#define SIDSTAR_CONVERT_MARKED_FIELDS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "convert/block_bits.h"
#include "convert/line_format.h"

namespace sidstar {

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
        next_(separators.start + (line.size() < kLineLead ? line.size() : kLineLead)),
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
// positions of its first N separators past its kLineLead bytes, as
// MarkedFields would cut them, found in one word of marks without a branch
// on where they lie. False when fewer than N separators lie in the first
// BlockBits::kWordReach bytes, which is all that word holds.
template <size_t N>
bool ShortLineFieldEnds(std::string_view line, SeparatorMarks separators, size_t (&ends)[N]) {
  uint64_t marks = separators.marks.WordFrom(separators.start) & ~((uint64_t{1} << kLineLead) - 1);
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

#endif  // SIDSTAR_CONVERT_MARKED_FIELDS_H_
