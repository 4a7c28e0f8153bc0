#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <sstream>

#include "platform/exit_status.h"
#include "platform/system_platform.h"
#include "report/report.h"
#include "testing/planted_airports.h"
#include "testing/posix/child_process.h"
#include "testing/posix/posix_tree.h"
#include "testing/real_folder.h"
#include "testing/scoped_working_folder.h"

namespace sidstar {
namespace {

using test_support::PlantAirports;
using test_support::PutTreeFile;
using test_support::PutTreeFolder;
using test_support::ScopedWorkingFolder;
using test_support::TreeFileContent;

int Report(const std::string& dir, std::string* notices = nullptr) {
  std::ostringstream err;
  const int status = WriteReport(*MakeSystemPlatform(), dir, err);
  if (notices != nullptr) *notices = err.str();
  return status;
}

// Airports of SIDs alone, enough of them that a report takes a moment to
// write.
constexpr test_support::PlantedAirport kPagedAirport{20, false,
                                                     test_support::AirportKeys::kOneRegion};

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
  std::string notices;
  EXPECT_EQ(Report("linked", &notices), kExitFailure);
  EXPECT_EQ(notices, "linked: is a link; give the folder itself; nothing written\n");
  EXPECT_FALSE(test_support::TreeEntryExists("elsewhere\\index.html"));
  EXPECT_FALSE(test_support::TreeEntryExists("elsewhere\\.sidstar-report"));
}

// A name's shape is no proof of authorship: what the user put beside the
// pages stays, on a real folder as in memory.
TEST(ReportPosixTest, KeepsTheUsersFilesWhateverTheirNames) {
  ScopedWorkingFolder folder;
  PlantAirports(2, kPagedAirport);
  ASSERT_EQ(Report("site"), kExitSuccess);
  for (const char* name :
       {"NOTES.html", "README-2603.html", "2026.html", "MY NOTES.html", "KXYZ.html"}) {
    test_support::WriteFile(std::string("site/") + name, "mine");
  }
  ASSERT_EQ(unlink("sid/KAAB.txt"), 0);
  ASSERT_EQ(Report("site"), kExitSuccess);
  EXPECT_EQ(test_support::ListFolder("site"),
            (std::vector<std::string>{".sidstar-report", ".sidstar-report.lock", "2026.html",
                                      "KAAA.html", "KXYZ.html", "MY NOTES.html", "NOTES.html",
                                      "README-2603.html", "index.html"}));
}

// A file of the user's holds the name of a page the tree gains, in either
// letter case: it stays, and the page goes beside it.
TEST(ReportPosixTest, APageWhoseNameAFileOfTheUsersHoldsGoesBesideIt) {
  for (const std::string own : {"KXYZ.html", "kxyz.html"}) {
    ScopedWorkingFolder folder;
    PlantAirports(1, kPagedAirport);
    ASSERT_EQ(Report("site"), kExitSuccess);
    test_support::WriteFile("site/" + own, "mine");
    test_support::WriteFile("sid/KXYZ.txt", "P|NEW|ALL|\r\nS|ECHO|40000000|-100000000|\r\n");
    std::string notices;
    EXPECT_EQ(Report("site", &notices), kExitSuccess);
    EXPECT_EQ(notices, "site: names taken by files that no report wrote, which stay: " + own +
                           " (the page is KXYZ~2.html)\n");
    EXPECT_EQ(test_support::ReadFile("site/" + own), "mine");
    const std::optional<std::string> page = test_support::ReadFile("site/KXYZ~2.html");
    ASSERT_TRUE(page) << own;
    EXPECT_NE(page->find("data-name=\"NEW\""), std::string::npos);
    EXPECT_NE(test_support::ReadFile("site/index.html")->find("<a href=\"KXYZ~2.html\">"),
              std::string::npos);
  }
}

// A second report while one writes into the folder is refused and changes
// nothing; one killed outright leaves a lock file that blocks nothing.
TEST(ReportProcessTest, OneReportAtATimeAndAKilledOneBlocksNothing) {
  ScopedWorkingFolder folder;
  PlantAirports(400, kPagedAirport);
  bool refused = false;
  test_support::RunOptions options;
  options.while_running = [&](int pid) {
    if (!test_support::WaitUntilHolding(pid, "/site/.sidstar-report.lock")) return;
    test_support::PauseProgram(pid);
    const std::vector<std::string> before = test_support::ListFolder("site");
    const test_support::ProgramResult second =
        test_support::RunProgram(SIDSTAR_BINARY, {"--report", "site"});
    refused = second.exit_status == kExitFailure &&
              second.err ==
                  "site: another report of sidstar is writing into this folder; nothing "
                  "written\n" &&
              test_support::ListFolder("site") == before;
    test_support::SendSignal(pid, test_support::kKillSignal);
    test_support::ResumeProgram(pid);
  };
  const test_support::ProgramResult first =
      test_support::RunProgram(SIDSTAR_BINARY, {"--report", "site"}, options);
  ASSERT_EQ(first.signal, test_support::kKillSignal)
      << "the report was never seen holding its lock";
  EXPECT_TRUE(refused);
  const test_support::ProgramResult next =
      test_support::RunProgram(SIDSTAR_BINARY, {"--report", "site"});
  EXPECT_EQ(next.exit_status, kExitSuccess) << next.err;
  EXPECT_EQ(test_support::ListFolder("site").size(), 400u + 3);
}

// A folder that cannot be made is refused with the cause the system gave:
// the permission as an unprivileged user, a read-only file system mounted
// in a mount namespace of its own; each shown where this machine allows.
TEST(ReportProcessTest, ARefusedFolderNamesTheCauseTheSystemGave) {
  ScopedWorkingFolder folder;
  PlantAirports(1, kPagedAirport);
  test_support::WriteFile("file", "");
  test_support::MakeFolders("locked");
  test_support::MakeFolders("ro");
  // Where the unprivileged user may run the program and read the sources.
  test_support::WriteFile("sidstar", test_support::ReadFile(SIDSTAR_BINARY).value());
  test_support::SetMode("sidstar", 0755);
  test_support::SetMode(".", 0755);
  test_support::SetMode("locked", 0555);
  const std::string own_binary = folder.Path() + "/sidstar";
  constexpr int kNotShowable = 78;
  const struct Case {
    std::string dir;
    std::string program;
    std::vector<std::string> arguments;
    std::vector<std::string> prefix;
    std::string words;
  } cases[] = {
      {"missing/site",
       own_binary,
       {"--report", "missing/site"},
       {},
       "a folder on the way is missing or the name is not valid"},
      {"file/site",
       own_binary,
       {"--report", "file/site"},
       {},
       "a file stands where a folder on the way should be"},
      {"locked/site",
       own_binary,
       {"--report", "locked/site"},
       test_support::UnprivilegedPrefix().value_or(std::vector<std::string>{}),
       "access denied"},
      {"ro/site",
       "unshare",
       {"-m", "sh", "-c",
        "mount -t tmpfs -o ro sidstar-test ro || exit 78; exec \"$0\" --report ro/site",
        own_binary},
       {},
       "read-only file system"},
  };
  for (const Case& c : cases) {
    if (c.dir == "locked/site" && c.prefix.empty()) continue;  // root may write anywhere
    test_support::RunOptions options;
    options.prefix = c.prefix;
    const test_support::ProgramResult result =
        test_support::RunProgram(c.program, c.arguments, options);
    if (result.exit_status == kNotShowable) continue;  // no mount namespace here
    EXPECT_EQ(result.exit_status, kExitFailure) << c.dir;
    EXPECT_EQ(result.err,
              c.dir + ": cannot be made a report folder (" + c.words + "); nothing written\n");
  }
  EXPECT_EQ(test_support::ListFolder("locked"), std::vector<std::string>{});
  EXPECT_EQ(test_support::ListFolder("ro"), std::vector<std::string>{});
}

}  // namespace
}  // namespace sidstar
