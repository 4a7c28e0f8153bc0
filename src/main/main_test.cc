// End-to-end runs of the built binary in temporary working folders.
#include <gtest/gtest.h>

#include "platform/posix_test_support.h"

namespace sidstar {
namespace {

using namespace testing;

class MainTest : public ::testing::Test {
 protected:
  ProgramResult Sidstar(const std::vector<std::string>& arguments = {}) {
    return RunProgram(SIDSTAR_BINARY, arguments);
  }
  ScopedWorkingFolder folder_;
};

TEST_F(MainTest, WithoutSourcesLeavesAnEmptySidStarQuietly) {
  const ProgramResult result = Sidstar();
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ListTree("."), std::vector<std::string>{"Sid_Star/"});
}

TEST_F(MainTest, FileNamedSidStarIsReportedAndLeftAlone) {
  WriteFile("Sid_Star", "keep me");
  MakeFolders("sid");
  WriteFile("sid/ABCD.txt", "P|A|1|\r\n");
  const ProgramResult result = Sidstar();
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "Could NOT create Sid_Star\n");
  EXPECT_EQ(ReadFile("Sid_Star"), "keep me");
}

TEST_F(MainTest, FailureNoticeGoesToStandardErrorWithStatusOne) {
  MakeFolders("sid/ABCD.txt");
  const ProgramResult result = Sidstar();
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.err, "File access denied\n");
}

TEST_F(MainTest, HelpVersionAndBadArgumentsTouchNothing) {
  MakeFolders("Sid_Star");
  WriteFile("Sid_Star/keep.dat", "x");
  const ProgramResult help = Sidstar({"--help"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_NE(help.out.find("Sid_Star"), std::string::npos);
  EXPECT_EQ(help.err, "");
  const ProgramResult version = Sidstar({"--version"});
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.out.rfind("sidstar ", 0), 0u);
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--bogus"}, {"-h"}, {"--help", "x"}, {""}}) {
    const ProgramResult result = Sidstar(bad);
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("usage"), std::string::npos);
  }
  EXPECT_EQ(ListTree("."), (std::vector<std::string>{"Sid_Star/", "Sid_Star/keep.dat"}));
}

}  // namespace
}  // namespace sidstar
