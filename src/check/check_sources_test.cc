#include "check/check_sources.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/exit_status.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

const std::string kProcedure = "P|ABC1A|24|\r\nS|ALPHA|55972778|037414722|\r\n";

struct CheckResult {
  int status;
  std::string report;
};

CheckResult Check(MemoryPlatform& platform) {
  std::ostringstream out;
  const int status = CheckSources(platform, out);
  return {status, out.str()};
}

void AddMixedTree(MemoryPlatform& platform) {
  platform.AddFile("sid\\ABCD.txt", kProcedure + kProcedure);
  platform.AddFile("sid\\ABCD2.txt", kProcedure);
  platform.AddFile("sid\\abxy.txt", kProcedure);
  platform.AddFolder("sid\\OLD.txt");
  platform.AddFile("sid\\ZZZZ.txt", "P|Z|1|\r");
  // The lone line feed joins the header to the point line before it.
  platform.AddFile("star\\ABCD.txt", "S|ALPHA|55972778|037414722|\n" + kProcedure);
  platform.AddFile("star\\EMPT.txt", "");
  platform.AddFile("notes.txt", "not a source");
}

TEST(CheckSourcesTest, ReportsEveryListedFileAndWhatTheRunMakesOfIt) {
  MemoryPlatform platform;
  AddMixedTree(platform);
  const CheckResult result = Check(platform);
  EXPECT_EQ(result.status, kExitFailure);
  // Airport by airport (ABCD, ABXY, EMPT, OLD., ZZZZ), each its SID files
  // first; the summaries come last.
  EXPECT_EQ(result.report,
            "sid\\ABCD.txt:1: info: [ABCD_SIDS] with 2 procedures and 2 points goes into "
            "Sid_Star\\XAV_sid_star_AB.dat\n"
            "sid\\ABCD2.txt:1: warning: airport key \"ABCD\" is also that of sid\\ABCD.txt, so "
            "Sid_Star\\XAV_sid_star_AB.dat gets a second [ABCD_SIDS] block\n"
            "sid\\ABCD2.txt:1: info: [ABCD_SIDS] with 1 procedure and 1 point goes into "
            "Sid_Star\\XAV_sid_star_AB.dat\n"
            "star\\ABCD.txt:1: warning: 1 lone line feed is no line break, so the file reads "
            "as 2 lines (the run needs CR LF or CR)\n"
            "star\\ABCD.txt:1: warning: point line before the first procedure header is "
            "ignored\n"
            "star\\ABCD.txt:2: warning: point line before the first procedure header is "
            "ignored\n"
            "star\\ABCD.txt:1: info: no procedure header line, so nothing goes into "
            "Sid_Star\\XAV_sid_star_AB.dat\n"
            "sid\\abxy.txt:1: warning: region key \"ab\" differs from \"AB\" of sid\\ABCD.txt "
            "only in letter case; both go into Sid_Star\\XAV_sid_star_AB.dat\n"
            "sid\\abxy.txt:1: info: [abxy_SIDS] with 1 procedure and 1 point goes into "
            "Sid_Star\\XAV_sid_star_AB.dat\n"
            "star\\EMPT.txt:1: info: no procedure header line, so nothing goes into "
            "Sid_Star\\XAV_sid_star_EM.dat\n"
            "sid\\OLD.txt:1: warning: cannot be read (File access denied); the run would stop "
            "here\n"
            "sid\\ZZZZ.txt:1: info: [ZZZZ_SIDS] with 1 procedure and 0 points goes into "
            "Sid_Star\\XAV_sid_star_ZZ.dat\n"
            "SID pass: 5 files, 5 procedures, 4 points, 3 warnings\n"
            "STAR pass: 2 files, 0 procedures, 0 points, 3 warnings\n");
}

TEST(CheckSourcesTest, OnlyListsAndReads) {
  MemoryPlatform platform;
  AddMixedTree(platform);
  platform.AddFile("Sid_Star\\old.dat", "kept");
  const std::vector<std::string> tree = platform.Tree();
  Check(platform);
  EXPECT_EQ(CallsBesidesListingAndReading(platform), std::vector<std::string>{});
  EXPECT_EQ(platform.Tree(), tree);
  EXPECT_EQ(platform.FileContent("Sid_Star\\old.dat"), "kept");
  EXPECT_TRUE(platform.Notices().empty());
  EXPECT_EQ(platform.OpenHandles(), 0);
}

TEST(CheckSourcesTest, CleanSourcesGiveNoWarningAndStatusZero) {
  MemoryPlatform platform;
  platform.AddFile("sid\\UUEE.txt", kProcedure + "S| |0|0|\r\n");
  const CheckResult result = Check(platform);
  EXPECT_EQ(result.status, kExitSuccess);
  EXPECT_EQ(result.report,
            "sid\\UUEE.txt:3: info: point named \" \" is dropped, as designed\n"
            "sid\\UUEE.txt:1: info: [UUEE_SIDS] with 1 procedure and 1 point goes into "
            "Sid_Star\\XAV_sid_star_UU.dat\n"
            "SID pass: 1 file, 1 procedure, 1 point, 0 warnings\n"
            "STAR pass: 0 files, 0 procedures, 0 points, 0 warnings\n");
}

TEST(CheckSourcesTest, ReadFailureIsReportedAndTheCheckGoesOn) {
  MemoryPlatform platform;
  platform.AddFile("sid\\AAAA.txt", kProcedure);
  platform.AddFile("sid\\BBBB.txt", kProcedure);
  platform.FailOperation(Operation::kRead, 1, 1117);
  const CheckResult result = Check(platform);
  EXPECT_EQ(result.status, kExitFailure);
  // Airport by airport (ABCD, ABXY, EMPT, OLD., ZZZZ), each its SID files
  // first; the summaries come last.
  EXPECT_EQ(result.report,
            "sid\\AAAA.txt:1: warning: cannot be read (I/O error 1117); the run would stop here\n"
            "sid\\BBBB.txt:1: info: [BBBB_SIDS] with 1 procedure and 1 point goes into "
            "Sid_Star\\XAV_sid_star_BB.dat\n"
            "SID pass: 2 files, 1 procedure, 1 point, 1 warning\n"
            "STAR pass: 0 files, 0 procedures, 0 points, 0 warnings\n");
  EXPECT_EQ(platform.OpenHandles(), 0);
}

}  // namespace
}  // namespace sidstar
