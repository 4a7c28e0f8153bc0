// src/platform/posix: the POSIX backend, where the system's own headers may be seen.
#include "platform/posix/packed_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/path_rules.h"

namespace sidstar {
namespace {

// Packs names that include an empty one, case variants and a byte above 127, then checks that
// count, indexing and sorting agree with plain strings.
TEST(PackedNamesTest, HoldsEveryNameAndSortsThemInListingOrder) {
  const std::vector<std::string> added = {"b.txt", "A.TXT", "a.txt", "", "Zz", "ab", "a", "\xff"};
  PackedNames names;
  for (const std::string& name : added) names.Add(name);
  ASSERT_EQ(names.Count(), added.size());
  EXPECT_EQ(names[1], "A.TXT");
  // Stored as a lone NUL at offset 18, after three names of 5 + 1 bytes each.
  EXPECT_EQ(names[3], "");
  names.SortInListingOrder();
  std::vector<std::string> expected = added;
  // Same comparison as the packed sort, so this checks the rearranged starts, not the order's own
  // rules.
  std::sort(expected.begin(), expected.end(),
            [](const std::string& a, const std::string& b) { return ListingOrderLess(a, b); });
  std::vector<std::string> sorted;
  for (size_t i = 0; i < names.Count(); ++i) sorted.emplace_back(names[i]);
  EXPECT_EQ(sorted, expected);
}

}  // namespace
}  // namespace sidstar
