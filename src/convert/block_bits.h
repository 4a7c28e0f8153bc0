// Where one byte value lies in a block of at most 128 bytes, as a set of
// positions. The reader marks a whole block at once, so finding each line's
// end is a bit search rather than a call per line.
#ifndef SIDSTAR_CONVERT_BLOCK_BITS_H_
#define SIDSTAR_CONVERT_BLOCK_BITS_H_

#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sidstar {

class BlockBits {
 public:
  static constexpr size_t kWidth = 128;

  // The positions below `size` where `block` holds `value`. All kWidth
  // bytes from `block` on are readable; those from `size` on are ignored.
  static BlockBits Of(const char* block, size_t size, char value) {
    BlockBits bits = Mark(block, value);
    bits.ClearFrom(size);
    return bits;
  }

  // Every position from `from` up to but not including `to` (at most kWidth).
  static BlockBits Span(size_t from, size_t to) {
    BlockBits bits = FromWords(~uint64_t{0}, ~uint64_t{0});
    bits.ClearFrom(to);
    BlockBits below = FromWords(~uint64_t{0}, ~uint64_t{0});
    below.ClearFrom(from);
    return FromWords(bits.words_[0] & ~below.words_[0], bits.words_[1] & ~below.words_[1]);
  }

  // The first position at or after `from` (at most kWidth), or kWidth when
  // there is none.
  size_t FirstFrom(size_t from) const {
    if (from < 64) {
      const uint64_t low = words_[0] & (~uint64_t{0} << from);
      if (low != 0) return static_cast<size_t>(std::countr_zero(low));
      from = 64;
    }
    if (from >= kWidth) return kWidth;
    const uint64_t high = words_[1] & (~uint64_t{0} << (from - 64));
    return high != 0 ? 64 + static_cast<size_t>(std::countr_zero(high)) : kWidth;
  }

  bool Has(size_t at) const { return (words_[at / 64] >> (at % 64)) & 1; }
  // Marked positions are few, and without a population-count instruction in
  // the baseline x86-64 set std::popcount would be a library call.
  size_t Count() const {
    size_t count = 0;
    for (uint64_t word : words_) {
      for (; word != 0; word &= word - 1) ++count;
    }
    return count;
  }

  // Drops every position at or after `from`.
  void ClearFrom(size_t from) {
    if (from >= kWidth) return;
    if (from >= 64) {
      words_[1] &= ~(~uint64_t{0} << (from - 64));
      return;
    }
    words_[0] &= ~(~uint64_t{0} << from);
    words_[1] = 0;
  }

  // Every position at or after `by` (below kWidth), moved down by `by`.
  BlockBits ShiftedDown(size_t by) const {
    if (by == 0) return *this;
    if (by >= 64) return FromWords(words_[1] >> (by - 64), 0);
    return FromWords((words_[0] >> by) | (words_[1] << (64 - by)), words_[1] >> by);
  }

  // Every position moved one up; `first` says whether position 0 is in.
  BlockBits ShiftedUp(bool first) const {
    BlockBits bits;
    bits.words_[0] = (words_[0] << 1) | (first ? 1 : 0);
    bits.words_[1] = (words_[1] << 1) | (words_[0] >> 63);
    return bits;
  }

  BlockBits operator&(const BlockBits& other) const {
    return FromWords(words_[0] & other.words_[0], words_[1] & other.words_[1]);
  }
  BlockBits operator|(const BlockBits& other) const {
    return FromWords(words_[0] | other.words_[0], words_[1] | other.words_[1]);
  }

 private:
  static BlockBits FromWords(uint64_t low, uint64_t high) {
    BlockBits bits;
    bits.words_[0] = low;
    bits.words_[1] = high;
    return bits;
  }

  static BlockBits Mark(const char* block, char value) {
    BlockBits bits;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(value);
    for (size_t word = 0; word < 2; ++word) {
      uint64_t marks = 0;
      for (size_t lane = 0; lane < 4; ++lane) {
        const size_t at = word * 64 + lane * 16;
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + at));
        const auto hits = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)));
        marks |= uint64_t{hits} << (lane * 16);
      }
      bits.words_[word] = marks;
    }
#else
    for (size_t at = 0; at < kWidth; ++at) {
      bits.words_[at / 64] |= uint64_t{block[at] == value} << (at % 64);
    }
#endif
    return bits;
  }

  uint64_t words_[2] = {0, 0};
};

}  // namespace sidstar

#endif  // SIDSTAR_CONVERT_BLOCK_BITS_H_
