// Where byte values lie in a block of at most 128 bytes, as sets of
// positions. The reader marks a whole block at once, so finding each line's
// end is a bit search rather than a call per line.
#ifndef SIDSTAR_CONVERT_BLOCK_BITS_H_
#define SIDSTAR_CONVERT_BLOCK_BITS_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// SIDSTAR_BYTEWISE_BLOCK_BITS builds the one-byte-at-a-time steps that
// processors without SSE2 take (the bytewise preset builds and tests them).
#if defined(__SSE2__) && !defined(SIDSTAR_BYTEWISE_BLOCK_BITS)
#define SIDSTAR_BLOCK_BITS_SSE2 1
#include <emmintrin.h>
#endif

#include "convert/block_bits_avx2.h"

namespace sidstar {

class BlockBits {
 public:
  static constexpr size_t kWidth = 128;

  // The positions below `size` where `block` holds `value`. All kWidth
  // bytes from `block` on are readable; those from `size` on are ignored.
  static BlockBits Of(const char* block, size_t size, char value) {
    BlockBits bits = MarkWhere(block, [value](const char* at) { return Equal(at, value); });
    bits.ClearFrom(size);
    return bits;
  }

  // Where each of two values lies among the kWidth bytes from `block` on, and
  // whether a third, rare one is there at all, in one pass over the bytes.
  struct TwoAndRare;
  static TwoAndRare OfTwoAndRare(const char* block, char first, char second, char rare);

  // The positions p among the kWidth bytes from `block` on where `value`
  // starts a line: the byte before p is `end`, or it is `joined` and the one
  // before that is `end`. The two bytes before `block` are readable and stand
  // for what came before it. Also tells whether `rare` is among the bytes.
  struct StartsAndRare;
  static StartsAndRare LineStartsOf(const char* block, char value, char end, char joined,
                                    char rare);

  // How many positions LineStartsOf would give, and whether `rare` is among
  // the bytes: what the count pass needs of a full block, without the marks.
  struct CountAndRare {
    size_t count;
    bool rare_seen;
  };
  static CountAndRare CountLineStarts(const char* block, char value, char end, char joined,
                                      char rare);

  // The two above in the 16-byte steps that every x86-64 has (one byte at a
  // time elsewhere): what they do where AVX2 is missing, and the reference
  // that the AVX2 steps are tested against.
  static TwoAndRare PortableOfTwoAndRare(const char* block, char first, char second, char rare);
  static StartsAndRare PortableLineStartsOf(const char* block, char value, char end, char joined,
                                            char rare);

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

  // The trailing zeros of `word`, or 63 when it is zero, without the test
  // for zero that std::countr_zero makes where no instruction covers it.
  static uint64_t TrailingZerosOrSome(uint64_t word) {
    constexpr uint64_t kTop = uint64_t{1} << 63;
#if defined(__GNUC__)
    return static_cast<uint64_t>(__builtin_ctzll(word | kTop));
#else
    return static_cast<uint64_t>(std::countr_zero(word | kTop));
#endif
  }

  bool Has(size_t at) const { return (words_[at / 64] >> (at % 64)) & 1; }

  size_t Count() const { return PopCount(words_[0], words_[1]); }

  // How many positions WordFrom gives at least.
  static constexpr size_t kWordReach = 57;

  // The positions from `at` on as the bits of a word, bit i for position
  // `at` + i: exactly for the first kWordReach of them; of those further on
  // some may be left out, but none is ever added, so the first positions a
  // word shows are the set's first positions from `at`. Positions past
  // kWidth are absent. `at` is below kWidth.
  uint64_t WordFrom(size_t at) const {
    if constexpr (std::endian::native == std::endian::little) {
      // One load from the byte that holds position `at` and a shift: the
      // bytes of the words are the positions in order, eight to a byte.
      uint64_t word;
      std::memcpy(&word, reinterpret_cast<const unsigned char*>(words_) + at / 8, sizeof word);
      return word >> (at % 8);
    } else {
      if (at >= 64) return words_[1] >> (at - 64);
      return at == 0 ? words_[0] : words_[0] >> at | words_[1] << (64 - at);
    }
  }

  // Drops every position below `below` (at most kWidth).
  void ClearBelow(size_t below) {
    words_[0] &= below < 64 ? ~uint64_t{0} << below : 0;
    words_[1] &= below <= 64 ? ~uint64_t{0} : below < kWidth ? ~uint64_t{0} << (below - 64) : 0;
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

 private:
  // Tests run on 16 bytes at a time where SSE2 is there, one byte at a time
  // elsewhere; a lane that holds is all ones.
#if defined(SIDSTAR_BLOCK_BITS_SSE2)
  static constexpr size_t kLanes = 16;
  using Lanes = __m128i;
  static Lanes None() { return _mm_setzero_si128(); }
  static Lanes Equal(const char* at, char value) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(value));
  }
  static Lanes And(Lanes a, Lanes b) { return _mm_and_si128(a, b); }
  static Lanes Or(Lanes a, Lanes b) { return _mm_or_si128(a, b); }
  static uint64_t Hits(Lanes lanes) { return static_cast<uint32_t>(_mm_movemask_epi8(lanes)); }
#else
  static constexpr size_t kLanes = 1;
  using Lanes = bool;
  static Lanes None() { return false; }
  static Lanes Equal(const char* at, char value) { return *at == value; }
  static Lanes And(Lanes a, Lanes b) { return a && b; }
  static Lanes Or(Lanes a, Lanes b) { return a || b; }
  static uint64_t Hits(Lanes lanes) { return lanes ? 1 : 0; }
#endif
  static bool Any(Lanes lanes) { return Hits(lanes) != 0; }

  // Calls `visit(word, lane)` for each group of lanes of the block: the
  // group's first position is word * 64 + lane.
  template <typename Visit>
  static void ForEachGroup(Visit visit) {
    for (size_t word = 0; word < 2; ++word) {
      for (size_t lane = 0; lane < 64; lane += kLanes) visit(word, lane);
    }
  }

  // The positions where `test`, given a group's first byte, holds.
  template <typename Test>
  static BlockBits MarkWhere(const char* block, Test test) {
    BlockBits bits;
    ForEachGroup([&](size_t word, size_t lane) {
      bits.words_[word] |= Hits(test(block + word * 64 + lane)) << lane;
    });
    return bits;
  }

  // Not every x86-64 has a population count instruction; this is the
  // portable sum of the bits of two words in a few shifts and masks, the
  // two added once their bytes hold counts.
  static size_t PopCount(uint64_t a, uint64_t b) {
    const auto byte_counts = [](uint64_t word) {
      word -= (word >> 1) & 0x5555555555555555u;
      word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
      return (word + (word >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    };
    return static_cast<size_t>(((byte_counts(a) + byte_counts(b)) * 0x0101010101010101u) >> 56);
  }

  // The third word stays zero: it lies behind the positions for WordFrom.
  uint64_t words_[3] = {0, 0, 0};
};

struct BlockBits::TwoAndRare {
  BlockBits first;
  BlockBits second;
  bool rare_seen;
};

inline BlockBits::TwoAndRare BlockBits::OfTwoAndRare(const char* block, char first, char second,
                                                     char rare) {
#if defined(SIDSTAR_BLOCK_BITS_AVX2)
  if (avx2::Available()) {
    avx2::Words firsts, seconds;
    TwoAndRare marks{BlockBits(), BlockBits(), false};
    marks.rare_seen = avx2::MarkTwoAndRare(block, first, second, rare, firsts, seconds);
    marks.first.words_[0] = firsts.low;
    marks.first.words_[1] = firsts.high;
    marks.second.words_[0] = seconds.low;
    marks.second.words_[1] = seconds.high;
    return marks;
  }
#endif
  return PortableOfTwoAndRare(block, first, second, rare);
}

inline BlockBits::TwoAndRare BlockBits::PortableOfTwoAndRare(const char* block, char first,
                                                             char second, char rare) {
  Lanes seen = None();
  TwoAndRare marks{BlockBits(), BlockBits(), false};
  ForEachGroup([&](size_t word, size_t lane) {
    const char* const at = block + word * 64 + lane;
    seen = Or(seen, Equal(at, rare));
    marks.first.words_[word] |= Hits(Equal(at, first)) << lane;
    marks.second.words_[word] |= Hits(Equal(at, second)) << lane;
  });
  marks.rare_seen = Any(seen);
  return marks;
}

struct BlockBits::StartsAndRare {
  BlockBits starts;
  bool rare_seen;
};

inline BlockBits::StartsAndRare BlockBits::LineStartsOf(const char* block, char value, char end,
                                                        char joined, char rare) {
#if defined(SIDSTAR_BLOCK_BITS_AVX2)
  if (avx2::Available()) {
    avx2::Words starts;
    StartsAndRare marks{BlockBits(), false};
    marks.rare_seen = avx2::MarkLineStarts(block, value, end, joined, rare, starts);
    marks.starts.words_[0] = starts.low;
    marks.starts.words_[1] = starts.high;
    return marks;
  }
#endif
  return PortableLineStartsOf(block, value, end, joined, rare);
}

inline BlockBits::CountAndRare BlockBits::CountLineStarts(const char* block, char value, char end,
                                                          char joined, char rare) {
#if defined(SIDSTAR_BLOCK_BITS_AVX2)
  if (avx2::Available()) {
    CountAndRare counted{0, false};
    counted.rare_seen = avx2::CountLineStarts(block, value, end, joined, rare, counted.count);
    return counted;
  }
#endif
  const StartsAndRare marks = PortableLineStartsOf(block, value, end, joined, rare);
  return CountAndRare{marks.starts.Count(), marks.rare_seen};
}

inline BlockBits::StartsAndRare BlockBits::PortableLineStartsOf(const char* block, char value,
                                                                char end, char joined, char rare) {
  Lanes seen = None();
  StartsAndRare marks{BlockBits(), false};
  marks.starts = MarkWhere(block, [&](const char* at) {
    seen = Or(seen, Equal(at, rare));
    const Lanes after_end = Equal(at - 1, end);
    const Lanes after_joined_end = And(Equal(at - 1, joined), Equal(at - 2, end));
    return And(Equal(at, value), Or(after_end, after_joined_end));
  });
  marks.rare_seen = Any(seen);
  return marks;
}

}  // namespace sidstar

#endif  // SIDSTAR_CONVERT_BLOCK_BITS_H_
