// Compares a real excerpt of two cycles with the built binary, as text and
// as GeoJSON, byte for byte with the expected outputs; and each tree with
// itself, which must show no change.
#include <gtest/gtest.h>

#include "testing/posix/child_process.h"
#include "testing/real_folder.h"
#include "testing/scoped_working_folder.h"

namespace sidstar {
namespace {

using namespace test_support;

const std::string kExcerpt = std::string(SIDSTAR_SOURCE_DIR) + "/src/diff/testdata/real";

class DiffGoldenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CopyTree(kExcerpt + "/new/sid", "sid");
    CopyTree(kExcerpt + "/new/star", "star");
    CopyTree(kExcerpt + "/old", "previous cycle");
  }
  ScopedWorkingFolder folder_;
};

TEST_F(DiffGoldenTest, ReportsTheExpectedChangesAndWritesNothing) {
  const std::vector<std::string> before = ListTree(".");
  const ProgramResult text = RunProgram(SIDSTAR_BINARY, {"--diff", "previous cycle"});
  EXPECT_EQ(text.exit_status, 1);
  EXPECT_EQ(text.err, "");
  EXPECT_EQ(text.out, ReadFile(kExcerpt + "/expected.txt"));
  const ProgramResult geojson =
      RunProgram(SIDSTAR_BINARY, {"--diff", "previous cycle", "--geojson"});
  EXPECT_EQ(geojson.exit_status, 1);
  EXPECT_EQ(geojson.err, "");
  EXPECT_EQ(geojson.out, ReadFile(kExcerpt + "/expected.geojson"));
  EXPECT_EQ(ListTree("."), before);
}

TEST_F(DiffGoldenTest, ATreeAgainstItselfShowsNoChange) {
  for (const std::string& tree : {std::string("."), folder_.Path()}) {
    const ProgramResult result = RunProgram(SIDSTAR_BINARY, {"--diff", tree});
    EXPECT_EQ(result.exit_status, 0) << tree;
    EXPECT_EQ(result.out,
              "0 airports changed: 0 changed, 0 renumbered, 0 removed, 0 added, 0 moved\n")
        << tree;
  }
}

TEST_F(DiffGoldenTest, AMissingTreeIsNamedInTheNotice) {
  const ProgramResult missing = RunProgram(SIDSTAR_BINARY, {"--diff", "no such folder"});
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "no such folder: cannot be read as a tree of sources (File not found)\n");
}

}  // namespace
}  // namespace sidstar
