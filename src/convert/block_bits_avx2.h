// The two block markings that every block of a run goes through, in 32-byte
// AVX2 steps for processors that have them: half the work of the 16-byte
// steps every x86-64 has. Chosen at run time, so the program still runs on
// any x86-64; BlockBits uses them where Available() says so, and its own
// versions are the reference the tests hold these to. They are compiled for
// AVX2 in block_bits_avx2.cc alone: code built for AVX2 cannot be inlined
// into code that is not, so nothing is lost by keeping it out of line.
#ifndef SIDSTAR_CONVERT_BLOCK_BITS_AVX2_H_
#define SIDSTAR_CONVERT_BLOCK_BITS_AVX2_H_

#include <cstddef>
#include <cstdint>

#if defined(__GNUC__) && defined(__x86_64__) && !defined(SIDSTAR_BYTEWISE_BLOCK_BITS)
#define SIDSTAR_BLOCK_BITS_AVX2 1
#endif

namespace sidstar::avx2 {

// Positions 0 to 63 and 64 to 127 of a block.
struct Words {
  uint64_t low = 0;
  uint64_t high = 0;
};

#if defined(SIDSTAR_BLOCK_BITS_AVX2)

// Whether the processor and the system let AVX2 run, and the population
// count instruction, which every processor with AVX2 has; asked once.
inline bool Available() {
  static const bool available = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  return available;
}

// As BlockBits::OfTwoAndRare, over the 128 bytes from `block` on.
bool MarkTwoAndRare(const char* block, char first, char second, char rare, Words& firsts,
                    Words& seconds);

// As BlockBits::LineStartsOf.
bool MarkLineStarts(const char* block, char value, char end, char joined, char rare, Words& starts);

// As BlockBits::CountLineStarts.
bool CountLineStarts(const char* block, char value, char end, char joined, char rare,
                     size_t& count);

#else

inline bool Available() { return false; }

#endif

}  // namespace sidstar::avx2

#endif  // SIDSTAR_CONVERT_BLOCK_BITS_AVX2_H_
