// Converts the checked-in source trees with the built binary and compares the
// region files byte for byte with the expected Sid_Star of each tree.
#include <gtest/gtest.h>

#include "testing/posix/child_process.h"
#include "testing/real_folder.h"
#include "testing/scoped_working_folder.h"

namespace sidstar {
namespace {

using namespace test_support;

// Each parameter names a tree whose sid and star folders are copied into the working folder,
// converted by the binary and compared with the tree's expected folder. The lists of names are
// compared first, and a difference there ends the comparison, so contents are read only when both
// sides hold the same names. A failed content check names its file and lets the others go on.
void ExpectSameTree(const std::string& actual, const std::string& expected) {
  const std::vector<std::string> names = ListTree(expected);
  ASSERT_EQ(ListTree(actual), names);
  for (const std::string& name : names) {
    EXPECT_EQ(ReadFile(actual + "/" + name), ReadFile(expected + "/" + name)) << name;
  }
}

class GoldenTreeTest : public ::testing::TestWithParam<const char*> {
 protected:
  std::string TreePath() const { return std::string(SIDSTAR_SOURCE_DIR) + "/" + GetParam(); }
  ScopedWorkingFolder folder_;
};

TEST_P(GoldenTreeTest, ConvertsToTheExpectedRegionFilesOnEveryRun) {
  CopyTree(TreePath() + "/sid", "sid");
  CopyTree(TreePath() + "/star", "star");
  MakeFolders("Sid_Star/stale/deeper");
  WriteFile("Sid_Star/stale/deeper/old.dat", "from an earlier cycle");
  WriteFile("Sid_Star/XAV_sid_star_AB.dat", "stale region file");
  // The second run starts from the output of the first, so it must replace complete region files
  // and arrive at the same bytes.
  for (int run = 1; run <= 2; ++run) {
    const ProgramResult result = RunProgram(SIDSTAR_BINARY, {});
    EXPECT_EQ(result.exit_status, 0) << "run " << run;
    EXPECT_EQ(result.err, "") << "run " << run;
    EXPECT_EQ(result.out, "") << "run " << run;
    ExpectSameTree("Sid_Star", TreePath() + "/expected");
  }
}

INSTANTIATE_TEST_SUITE_P(Trees, GoldenTreeTest,
                         ::testing::Values("examples/demo", "src/convert/testdata/edge_tree"));

}  // namespace
}  // namespace sidstar
