#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "platform/exit_status.h"
#include "platform/system_platform.h"
#include "report/report.h"
#include "testing/scoped_working_folder.h"

namespace sidstar {
namespace {

using test_support::PutTreeFile;
using test_support::PutTreeFolder;
using test_support::ScopedWorkingFolder;
using test_support::TreeFileContent;

int Report(const std::string& dir) {
  std::ostringstream err;
  return WriteReport(*MakeSystemPlatform(), dir, err);
}

// Links never carry the report outside its folder: a page that is a link is
// replaced as an entry, and a folder that is a link is refused.
TEST(ReportPosixTest, NeverWritesThroughALink) {
  ScopedWorkingFolder folder;
  PutTreeFolder("sid");
  PutTreeFile("sid\\KAAA.txt", "P|ONE|09|\r\nS|ALPHA|40000000|-100000000|\r\n");
  PutTreeFile("outside.txt", "keep");
  PutTreeFolder("elsewhere");
  ASSERT_EQ(Report("site"), kExitSuccess);
  ASSERT_EQ(unlink("site/KAAA.html"), 0);
  ASSERT_EQ(symlink("../outside.txt", "site/KAAA.html"), 0);
  EXPECT_EQ(Report("site"), kExitSuccess);
  EXPECT_EQ(TreeFileContent("outside.txt"), "keep");
  EXPECT_NE(TreeFileContent("site\\KAAA.html")->find("<!DOCTYPE html>"), std::string::npos);
  char target[64];
  EXPECT_EQ(readlink("site/KAAA.html", target, sizeof target), -1);

  ASSERT_EQ(symlink("elsewhere", "linked"), 0);
  EXPECT_EQ(Report("linked"), kExitFailure);
  EXPECT_FALSE(test_support::TreeEntryExists("elsewhere\\index.html"));
  EXPECT_FALSE(test_support::TreeEntryExists("elsewhere\\.sidstar-report"));
}

}  // namespace
}  // namespace sidstar
