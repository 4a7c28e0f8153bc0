/*
 * Marks or counts bytes in a 128-byte block in four steps of 32 bytes. Each step compares all its
 * bytes at once and packs the results into a 32-bit mask, and pairs of masks are then joined into
 * the two 64-bit words of a set. MarkLineStarts and CountLineStarts share LineStartMasks and
 * differ only in what they do with its masks. Callers must have seen Available() return true,
 * since a processor without these instructions cannot run the code.
 */
#include "convert/block_bits_avx2.h"

#if defined(SIDSTAR_BLOCK_BITS_AVX2)

#include <immintrin.h>

namespace sidstar::avx2 {
namespace {

// Where `value` starts a line among the 128 bytes from `block` on, 32
// positions to a mask, as BlockBits::LineStartsOf marks them, with the two
// bytes before `block` readable; true when `rare` is among the bytes.
__attribute__((target("avx2"))) bool LineStartMasks(const char* block, char value, char end,
                                                    char joined, char rare, uint32_t (&masks)[4]) {
  const __m256i want_value = _mm256_set1_epi8(value);
  const __m256i want_end = _mm256_set1_epi8(end);
  const __m256i want_joined = _mm256_set1_epi8(joined);
  const __m256i want_rare = _mm256_set1_epi8(rare);
  // Gathers the matches for `rare` over all four steps, so that one test after the loop is enough;
  // where the byte lies is lost.
  __m256i seen = _mm256_setzero_si256();
  for (size_t step = 0; step < 4; ++step) {
    const char* const at = block + 32 * step;
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    // Loading from one and two bytes earlier lines up each byte with those before it, across step
    // and block borders alike. For a `value` at position 0 these are block[-1] and block[-2],
    // which is why both must be readable.
    const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at - 1));
    const __m256i two_before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at - 2));
    seen = _mm256_or_si256(seen, _mm256_cmpeq_epi8(bytes, want_rare));
    const __m256i after_end = _mm256_cmpeq_epi8(before, want_end);
    const __m256i after_joined_end = _mm256_and_si256(_mm256_cmpeq_epi8(before, want_joined),
                                                      _mm256_cmpeq_epi8(two_before, want_end));
    // With '\r' as `end` and '\n' as `joined`, the P in "\rP" and in "\r\nP" is a hit, but the one
    // in "\nP" after any other byte is not.
    const __m256i hits = _mm256_and_si256(_mm256_cmpeq_epi8(bytes, want_value),
                                          _mm256_or_si256(after_end, after_joined_end));
    masks[step] = static_cast<uint32_t>(_mm256_movemask_epi8(hits));
  }
  return _mm256_movemask_epi8(seen) != 0;
}

}  // namespace

// As BlockBits::OfTwoAndRare, over the 128 bytes from `block` on.
__attribute__((target("avx2"))) bool MarkTwoAndRare(const char* block, char first, char second,
                                                    char rare, Words& firsts, Words& seconds) {
  const __m256i want_first = _mm256_set1_epi8(first);
  const __m256i want_second = _mm256_set1_epi8(second);
  const __m256i want_rare = _mm256_set1_epi8(rare);
  __m256i seen = _mm256_setzero_si256();
  // Held in 64 bits so that the shifts by 32 below are defined and lose no bits.
  uint64_t first_marks[4], second_marks[4];
  for (size_t step = 0; step < 4; ++step) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32 * step));
    seen = _mm256_or_si256(seen, _mm256_cmpeq_epi8(bytes, want_rare));
    // The cast to unsigned comes before the widening: a match in the last lane makes the int
    // negative, and sign extension would then mark positions 32 to 63 as well.
    first_marks[step] =
        static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, want_first)));
    second_marks[step] =
        static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, want_second)));
  }
  // Step 1 supplies the upper half of the low word and step 3 that of the high word. Position 100,
  // for example, is lane 4 of step 3 and lands in bit 36 of the high word, which is 100 - 64.
  firsts = {first_marks[0] | first_marks[1] << 32, first_marks[2] | first_marks[3] << 32};
  seconds = {second_marks[0] | second_marks[1] << 32, second_marks[2] | second_marks[3] << 32};
  return _mm256_movemask_epi8(seen) != 0;
}

// As BlockBits::LineStartsOf.
__attribute__((target("avx2"))) bool MarkLineStarts(const char* block, char value, char end,
                                                    char joined, char rare, Words& starts) {
  uint32_t masks[4];
  const bool rare_seen = LineStartMasks(block, value, end, joined, rare, masks);
  // The odd masks are widened before the shift, because shifting a 32-bit value by 32 is
  // undefined.
  starts = {masks[0] | uint64_t{masks[1]} << 32, masks[2] | uint64_t{masks[3]} << 32};
  return rare_seen;
}

// As BlockBits::CountLineStarts.
__attribute__((target("avx2,popcnt"))) bool CountLineStarts(const char* block, char value, char end,
                                                            char joined, char rare, size_t& count) {
  uint32_t masks[4];
  const bool rare_seen = LineStartMasks(block, value, end, joined, rare, masks);
  // Counts the joined words directly, without building a set. This is the one function here that
  // also needs the population count instruction, hence the second target named in its attribute.
  count = static_cast<size_t>(__builtin_popcountll(masks[0] | uint64_t{masks[1]} << 32) +
                              __builtin_popcountll(masks[2] | uint64_t{masks[3]} << 32));
  return rare_seen;
}

}  // namespace sidstar::avx2

#endif  // SIDSTAR_BLOCK_BITS_AVX2
