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
  EXPECT_TRUE(BlockBits::AnyOf(block, '|'));
  EXPECT_FALSE(BlockBits::AnyOf(block, 26));
  block[127] = 26;
  EXPECT_TRUE(BlockBits::AnyOf(block, 26));
}

}  // namespace
}  // namespace sidstar
