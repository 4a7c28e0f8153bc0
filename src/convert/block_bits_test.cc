#include "convert/block_bits.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace sidstar {
namespace {

std::vector<size_t> Positions(const BlockBits& bits) {
  std::vector<size_t> positions;
  for (size_t at = bits.FirstFrom(0); at < BlockBits::kWidth; at = bits.FirstFrom(at + 1)) {
    positions.push_back(at);
  }
  return positions;
}

// The places where the two words of the set meet are where a slip would hide.
TEST(BlockBitsTest, MarksAndFindsPositionsAcrossBothWords) {
  char block[BlockBits::kWidth] = {};
  for (size_t at : {0, 1, 62, 63, 64, 65, 100, 126, 127}) block[at] = '|';
  const BlockBits all = BlockBits::Of(block, BlockBits::kWidth, '|');
  EXPECT_EQ(Positions(all), (std::vector<size_t>{0, 1, 62, 63, 64, 65, 100, 126, 127}));
  EXPECT_EQ(Positions(BlockBits::Of(block, 64, '|')), (std::vector<size_t>{0, 1, 62, 63}));
  EXPECT_EQ(Positions(BlockBits::Of(block, 65, '|')), (std::vector<size_t>{0, 1, 62, 63, 64}));
  EXPECT_EQ(Positions(BlockBits::Of(block, 0, '|')), std::vector<size_t>{});
  EXPECT_EQ(all.FirstFrom(66), 100u);
  EXPECT_EQ(all.FirstFrom(128), 128u);
  EXPECT_TRUE(all.Has(63) && all.Has(64) && !all.Has(66));
}

// A word from any offset (exact as far as it reaches, never showing a
// position that is not there), clearing below a position and counting must
// all agree with the positions FirstFrom finds.
TEST(BlockBitsTest, WordsCountsAndClearingAgreeWithFirstFrom) {
  const std::vector<std::vector<size_t>> sets = {
      {}, {0}, {63}, {64}, {127}, {0, 1, 62, 63, 64, 65, 100, 126, 127}, {5, 70}, {64, 127}};
  for (const std::vector<size_t>& set : sets) {
    char block[BlockBits::kWidth] = {};
    for (size_t at : set) block[at] = '|';
    const BlockBits bits = BlockBits::Of(block, BlockBits::kWidth, '|');
    EXPECT_EQ(Positions(bits), set);
    EXPECT_EQ(bits.Count(), set.size());
    for (size_t from = 0; from <= BlockBits::kWidth; ++from) {
      BlockBits cleared = bits;
      cleared.ClearBelow(from);
      EXPECT_EQ(cleared.FirstFrom(0), bits.FirstFrom(from)) << from;
      if (from == BlockBits::kWidth) continue;
      const uint64_t word = bits.WordFrom(from);
      for (size_t bit = 0; bit < 64; ++bit) {
        const bool marked = from + bit < BlockBits::kWidth && bits.Has(from + bit);
        const bool shown = (word >> bit) & 1;
        if (bit < BlockBits::kWordReach) {
          ASSERT_EQ(shown, marked) << from << "+" << bit;
        } else {
          ASSERT_TRUE(marked || !shown) << from << "+" << bit;
        }
      }
    }
  }
}

TEST(BlockBitsTest, MarksTwoValuesAndSeesTheRareOne) {
  char block[BlockBits::kWidth] = {};
  block[3] = '\r';
  block[64] = '|';
  block[90] = '\r';
  BlockBits::TwoAndRare marks = BlockBits::OfTwoAndRare(block, '\r', '|', 26);
  EXPECT_EQ(Positions(marks.first), (std::vector<size_t>{3, 90}));
  EXPECT_EQ(Positions(marks.second), std::vector<size_t>{64});
  EXPECT_FALSE(marks.rare_seen);
  block[127] = 26;
  EXPECT_TRUE(BlockBits::OfTwoAndRare(block, '\r', '|', 26).rare_seen);
}

// A line starts after a carriage return, or after a line feed that follows
// one, also when those bytes lie before the block.
TEST(BlockBitsTest, FindsLineStartsAlsoAfterTheBytesBeforeTheBlock) {
  const struct {
    char before[2];
    std::string bytes;
    std::vector<size_t> starts;
  } cases[] = {
      {{0, 0}, "P\rP\r\nP\nP\r\r\nP", {2, 5, 11}},
      {{0, '\r'}, "P", {0}},
      {{'\r', '\n'}, "P", {0}},
      {{0, '\n'}, "P", {}},
      {{'\r', 0}, "\nP", {}},
      {{0, '\r'}, "\nP", {1}},
      {{0, 0}, std::string(63, 'x') + "\rP\r\nPP", {64, 67}},
  };
  for (const auto& c : cases) {
    char storage[2 + BlockBits::kWidth] = {};
    storage[0] = c.before[0];
    storage[1] = c.before[1];
    c.bytes.copy(storage + 2, c.bytes.size());
    const BlockBits::StartsAndRare marks =
        BlockBits::LineStartsOf(storage + 2, 'P', '\r', '\n', 26);
    EXPECT_EQ(Positions(marks.starts), c.starts) << testing::PrintToString(c.bytes);
    EXPECT_FALSE(marks.rare_seen);
  }
}

// Where the processor has AVX2 the markings take 32-byte steps; they must
// mark exactly what the portable 16-byte steps mark, on blocks full of the
// bytes that matter, with every pair of bytes before the block.
TEST(BlockBitsTest, Avx2StepsMarkWhatThePortableStepsMark) {
  if (!avx2::Available()) GTEST_SKIP() << "this processor or build takes no AVX2 steps";
  static constexpr char kBytes[] = {'\r', '\n', '|', 'P', 26, 'x'};
  std::mt19937 random(1214);
  for (int round = 0; round < 2000; ++round) {
    char storage[2 + BlockBits::kWidth];
    for (char& byte : storage) byte = kBytes[random() % sizeof kBytes];
    const char* const block = storage + 2;
    const BlockBits::TwoAndRare two = BlockBits::OfTwoAndRare(block, '\r', '|', 26);
    const BlockBits::TwoAndRare portable_two =
        BlockBits::PortableOfTwoAndRare(block, '\r', '|', 26);
    ASSERT_EQ(Positions(two.first), Positions(portable_two.first));
    ASSERT_EQ(Positions(two.second), Positions(portable_two.second));
    ASSERT_EQ(two.rare_seen, portable_two.rare_seen);
    const BlockBits::StartsAndRare starts = BlockBits::LineStartsOf(block, 'P', '\r', '\n', 26);
    const BlockBits::StartsAndRare portable_starts =
        BlockBits::PortableLineStartsOf(block, 'P', '\r', '\n', 26);
    ASSERT_EQ(Positions(starts.starts), Positions(portable_starts.starts));
    ASSERT_EQ(starts.rare_seen, portable_starts.rare_seen);
    const BlockBits::CountAndRare counted = BlockBits::CountLineStarts(block, 'P', '\r', '\n', 26);
    ASSERT_EQ(counted.count, portable_starts.starts.Count());
    ASSERT_EQ(counted.rare_seen, portable_starts.rare_seen);
  }
}

}  // namespace
}  // namespace sidstar
