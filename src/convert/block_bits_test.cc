#include "convert/block_bits.h"

#include <gtest/gtest.h>

#include <cstddef>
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
TEST(BlockBitsTest, MarksFindsAndMovesPositionsAcrossBothWords) {
  char block[BlockBits::kWidth] = {};
  for (size_t at : {0, 1, 62, 63, 64, 65, 100, 126, 127}) block[at] = '|';
  const BlockBits all = BlockBits::Of(block, BlockBits::kWidth, '|');
  EXPECT_EQ(Positions(all), (std::vector<size_t>{0, 1, 62, 63, 64, 65, 100, 126, 127}));
  EXPECT_EQ(all.Count(), 9u);
  EXPECT_EQ(Positions(BlockBits::Of(block, 64, '|')), (std::vector<size_t>{0, 1, 62, 63}));
  EXPECT_EQ(Positions(BlockBits::Of(block, 0, '|')), std::vector<size_t>{});
  EXPECT_EQ(all.FirstFrom(66), 100u);
  EXPECT_EQ(all.FirstFrom(128), 128u);
  EXPECT_EQ(Positions(all.ShiftedDown(63)), (std::vector<size_t>{0, 1, 2, 37, 63, 64}));
  EXPECT_EQ(Positions(all.ShiftedDown(64)), (std::vector<size_t>{0, 1, 36, 62, 63}));
  EXPECT_EQ(Positions(all.ShiftedUp(false)), (std::vector<size_t>{1, 2, 63, 64, 65, 66, 101, 127}));
  EXPECT_EQ(Positions(BlockBits().ShiftedUp(true)), std::vector<size_t>{0});
  EXPECT_EQ(Positions(BlockBits::Span(63, 66)), (std::vector<size_t>{63, 64, 65}));
  EXPECT_EQ(Positions(all & BlockBits::Span(2, 128)),
            (std::vector<size_t>{62, 63, 64, 65, 100, 126, 127}));
}

}  // namespace
}  // namespace sidstar
