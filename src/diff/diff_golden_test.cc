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

// Starts at the source root that the build passes in, because the tests work in a folder of their
// own, from which a path relative to the sources would not lead here.
const std::string kExcerpt = std::string(SIDSTAR_SOURCE_DIR) + "/src/diff/testdata/real";

// Lays out a working folder as a run expects it: the new cycle's sid and star at its top and the
// old cycle in a subfolder, whose name has a blank and so must reach the program as one argument.
// The folder member is constructed before SetUp runs, so the relative targets there fall inside
// it, and it lives until the test body is done.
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
  // Taken before the first run and compared after the last, so a file left behind by any of the
  // three output modes shows.
  const std::vector<std::string> before = ListTree(".");
  const ProgramResult text = RunProgram(SIDSTAR_BINARY, {"--diff", "previous cycle"});
  // Status 1 stands for differences found as well as for a refusal, so the empty error text is
  // needed to show that the comparison went through.
  EXPECT_EQ(text.exit_status, 1);
  EXPECT_EQ(text.err, "");
  EXPECT_EQ(text.out, ReadFile(kExcerpt + "/expected.txt"));
  const ProgramResult lines = RunProgram(SIDSTAR_BINARY, {"--diff", "previous cycle", "--lines"});
  EXPECT_EQ(lines.exit_status, 1);
  EXPECT_EQ(lines.err, "");
  EXPECT_EQ(lines.out, ReadFile(kExcerpt + "/expected-lines.txt"));
  const ProgramResult geojson =
      RunProgram(SIDSTAR_BINARY, {"--diff", "previous cycle", "--geojson"});
  EXPECT_EQ(geojson.exit_status, 1);
  EXPECT_EQ(geojson.err, "");
  EXPECT_EQ(geojson.out, ReadFile(kExcerpt + "/expected.geojson"));
  EXPECT_EQ(ListTree("."), before);
}

TEST_F(DiffGoldenTest, ATreeAgainstItselfShowsNoChange) {
  // The working folder is the new side, so naming it as OLD compares one tree with itself, once by
  // its relative name and once by the path the fixture gives.
  for (const std::string& tree : {std::string("."), folder_.Path()}) {
    const ProgramResult result = RunProgram(SIDSTAR_BINARY, {"--diff", tree});
    EXPECT_EQ(result.exit_status, 0) << tree;
    EXPECT_EQ(result.out,
              "0 airports changed: 0 procedures (0 changed, 0 renumbered, 0 removed, 0 added), 0 "
              "points moved\n")
        << tree;
    const ProgramResult lines = RunProgram(SIDSTAR_BINARY, {"--diff", tree, "--lines"});
    EXPECT_EQ(lines.exit_status, 0) << tree;
    EXPECT_EQ(lines.out,
              "0 airports changed: 0 changed, 0 renumbered, 0 removed, 0 added, 0 moved\n")
        << tree;
  }
}

TEST_F(DiffGoldenTest, AMissingTreeIsNamedInTheNotice) {
  const ProgramResult missing = RunProgram(SIDSTAR_BINARY, {"--diff", "no such folder"});
  EXPECT_EQ(missing.exit_status, 1);
  // Nothing is printed, not even a summary of zeros, which would read as two equal trees.
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "no such folder: cannot be read as a tree of sources (File not found)\n");
}

// A path one folder too deep reads as a tree without sources: every
// procedure would pass for added. Every mode that takes OLD refuses it.
TEST_F(DiffGoldenTest, AnOldTreeWithoutSourceFoldersIsRefused) {
  const std::vector<std::string> before = ListTree(".");
  // The folder exists and can be listed, so the missing-tree notice does not apply here. Only the
  // first list spells out its type; the element type of the whole range is deduced from it.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--diff", "previous cycle/sid"},
        {"--diff", "previous cycle/sid", "--lines"},
        {"--diff", "previous cycle/sid", "--geojson", "KBLI"},
        {"--map", "KBLI", "--diff", "previous cycle/sid"},
        {"--report", "site", "--diff", "previous cycle/sid"}}) {
    const ProgramResult result = RunProgram(SIDSTAR_BINARY, args);
    EXPECT_EQ(result.exit_status, 1) << args.front();
    EXPECT_EQ(result.out, "") << args.front();
    EXPECT_EQ(result.err,
              "previous cycle/sid: holds neither a sid nor a star folder, so it is no tree of "
              "sources of an earlier cycle\n")
        << args.front();
  }
  EXPECT_EQ(ListTree("."), before);
}

}  // namespace
}  // namespace sidstar
