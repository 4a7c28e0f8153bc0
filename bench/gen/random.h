// A small seeded generator whose sequence is the same on every compiler and
// library, so a given seed always yields byte-identical trees (the standard
// distributions are free to differ between library versions).
#ifndef SIDSTAR_BENCH_GEN_RANDOM_H_
#define SIDSTAR_BENCH_GEN_RANDOM_H_

#include <cstdint>

namespace sidstar::bench {

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  // SplitMix64: every 64-bit value once per period, good enough statistics
  // for test data and trivially portable.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // A number in [low, high]; the modulo bias is irrelevant at these ranges.
  int Between(int low, int high) {
    return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1));
  }

  // True with the given chance in percent.
  bool Percent(int chance) { return Between(0, 99) < chance; }

  char Letter() { return static_cast<char>('A' + Between(0, 25)); }

 private:
  uint64_t state_;
};

}  // namespace sidstar::bench

#endif  // SIDSTAR_BENCH_GEN_RANDOM_H_
