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

  // Whether any of the kWidth bytes from `block` on is `value`: a quicker
  // test than Of for a byte that is rarely there.
  static bool AnyOf(const char* block, char value) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(value);
    __m128i hits = _mm_setzero_si128();
    for (size_t at = 0; at < kWidth; at += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + at));
      hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, wanted));
    }
    return _mm_movemask_epi8(hits) != 0;
#else
    for (size_t at = 0; at < kWidth; ++at) {
      if (block[at] == value) return true;
    }
    return false;
#endif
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

 private:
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
