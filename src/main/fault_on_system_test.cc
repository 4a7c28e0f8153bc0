// The fault injector over the system's own backend in a real temporary
// folder: a write refused halfway through a real run leaves the region file
// cut back to whole kind blocks, as the sweep over the in-memory tree shows
// for every call.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "main/run.h"
#include "platform/errors.h"
#include "platform/exit_status.h"
#include "platform/path_rules.h"
#include "platform/system_platform.h"
#include "testing/fault_platform.h"
#include "testing/region_grammar.h"
#include "testing/scoped_working_folder.h"

namespace sidstar {
namespace {

using test_support::PutTreeFile;
using test_support::PutTreeFolder;
using test_support::ScopedWorkingFolder;
using test_support::TreeFileContent;

constexpr const char* kRegionAB = "Sid_Star\\XAV_sid_star_AB.dat";
constexpr const char* kRegionEF = "Sid_Star\\XAV_sid_star_EF.dat";

// Region AB gets a SID block and then a STAR block long enough to take
// several of the writer's blocks; region EF is done in the SID pass.
void PutSources() {
  PutTreeFolder("sid");
  PutTreeFolder("star");
  PutTreeFile("sid\\ABCD.txt", "P|ABC1A|24|\r\nS|ALPHA|55972778|037414722|\r\n");
  PutTreeFile("sid\\EFGH.txt", "P|EF1|09|\r\nS|ECHO|11111111|22222222|\r\n");
  std::string star = "P|ARR1|24|\r\n";
  for (char name = 'A'; name <= 'L'; ++name) {
    star += "S|FIX" + std::string(1, name) + "|55000000|037000000|\r\n";
  }
  PutTreeFile("star\\ABCD.txt", star);
}

// Which write of the whole run (1-based) is the last one to `path`.
uint64_t LastWriteTo(const FaultPlatform& platform, const std::string& path) {
  uint64_t writes = 0, last = 0;
  for (const Call& call : platform.Calls()) {
    if (call.operation != Operation::kWrite) continue;
    ++writes;
    if (FoldedEquals(call.path, path)) last = writes;
  }
  return last;
}

TEST(FaultOnSystemTest, ARefusedWriteLeavesWholeBlocksInARealFolder) {
  std::string clean_ab, clean_ef;
  uint64_t last_ab_write = 0;
  {
    ScopedWorkingFolder folder;
    PutSources();
    FaultPlatform platform(MakeSystemPlatform());
    ASSERT_EQ(sidstar::Run(platform), kExitSuccess);
    clean_ab = TreeFileContent(kRegionAB).value_or("");
    clean_ef = TreeFileContent(kRegionEF).value_or("");
    last_ab_write = LastWriteTo(platform, kRegionAB);
  }
  ASSERT_NE(clean_ab.find("[ABCD_STARS]"), std::string::npos);
  ASSERT_GT(last_ab_write, 1u);

  ScopedWorkingFolder folder;
  PutSources();
  FaultPlatform platform(MakeSystemPlatform());
  // The disk fills up just as the STAR block of region AB ends.
  platform.FailOperation(Operation::kWrite, last_ab_write, kErrorDiskFull, /*persistent=*/true);
  EXPECT_EQ(sidstar::Run(platform), kExitFailure);
  EXPECT_EQ(platform.Notices(), std::vector<std::string>{IoErrorMessage(kErrorDiskFull)});
  EXPECT_EQ(platform.OpenHandles(), 0);
  const std::string ab = TreeFileContent(kRegionAB).value_or("");
  EXPECT_TRUE(IsWholeBlockPrefix(ab, clean_ab)) << ab;
  EXPECT_NE(ab, clean_ab);
  EXPECT_NE(ab.find("[ABCD_SIDS]"), std::string::npos) << ab;
  EXPECT_EQ(TreeFileContent(kRegionEF), clean_ef);
}

}  // namespace
}  // namespace sidstar
