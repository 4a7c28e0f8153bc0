// End-to-end runs of the built binary against what happens around a run: a
// second run in the same folder, a run killed outright, a source replaced
// while the run reads it, and SIGINT or SIGTERM at any moment. Whatever
// happens, no region file may hold anything but whole kind blocks of a
// complete run's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "testing/planted_airports.h"
#include "testing/posix/child_process.h"
#include "testing/posix/posix_tree.h"
#include "testing/real_folder.h"
#include "testing/region_grammar.h"
#include "testing/scoped_working_folder.h"

namespace sidstar {
namespace {

using namespace test_support;

using Contents = std::map<std::string, std::string>;

const std::string kAnotherRun = "Another run of sidstar is using this folder\n";

// SID and STAR sources of ten procedures each over some thirty regions, so
// that a run lasts long enough to be caught at any point.
constexpr PlantedAirport kBusyAirport{10, true, AirportKeys::kThirtyRegions};

// A source of two megabytes of procedures.
std::string LargeSource() {
  std::string large;
  while (large.size() < (2 << 20)) large += "P|LARGE|24|\r\nS|PT|55972778|037414722|\r\n";
  return large;
}

// The region files of a lone, complete run on the sources here.
Contents CompleteRun() {
  const ProgramResult lone = RunProgram(SIDSTAR_BINARY, {});
  EXPECT_EQ(lone.exit_status, 0);
  EXPECT_EQ(lone.err, "");
  return ReadTree("Sid_Star");
}

void ExpectWholeBlocksOf(const Contents& complete) {
  for (const auto& [name, content] : ReadTree("Sid_Star")) {
    const auto it = complete.find(name);
    ASSERT_NE(it, complete.end()) << name;
    EXPECT_TRUE(IsWholeBlockPrefix(content, it->second))
        << name << " holds " << content.size() << " bytes";
  }
}

TEST(WholeRunTest, RunThatFindsTheFolderLockedTouchesNothing) {
  ScopedWorkingFolder folder;
  PlantAirports(3, kBusyAirport);
  const Contents complete = CompleteRun();
  WriteFile("sid/ZZZZ.txt", "P|NEW|1|\r\n");
  HeldFolderLock lock(".");
  const ProgramResult refused = RunProgram(SIDSTAR_BINARY, {});
  EXPECT_EQ(refused.exit_status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, kAnotherRun);
  EXPECT_EQ(ReadTree("Sid_Star"), complete);
  // Reading the sources is never kept waiting.
  const ProgramResult check = RunProgram(SIDSTAR_BINARY, {"--check"});
  EXPECT_EQ(check.exit_status, 0);
  EXPECT_EQ(check.err, "");
}

// Two runs started together, many times over: each completes or refuses,
// at least one completes, and what they leave is what a lone run leaves.
TEST(WholeRunTest, TwoRunsStartedTogetherLeaveWhatALoneRunLeaves) {
  ScopedWorkingFolder folder;
  PlantAirports(300, kBusyAirport);
  const Contents complete = CompleteRun();
  const char* const kBoth =
      "\"$0\" 2>first.err & \"$0\" 2>second.err; second=$?; wait $!; echo $? $second";
  int refusals = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const ProgramResult both = RunProgram("sh", {"-c", kBoth, SIDSTAR_BINARY});
    int first = -1, second = -1;
    ASSERT_EQ(std::sscanf(both.out.c_str(), "%d %d", &first, &second), 2) << both.out;
    for (const auto& [status, err] : {std::pair{first, ReadFile("first.err").value()},
                                      std::pair{second, ReadFile("second.err").value()}}) {
      EXPECT_EQ(err, status == 0 ? "" : kAnotherRun);
      refusals += status == 1 ? 1 : 0;
      EXPECT_TRUE(status == 0 || status == 1) << status;
    }
    EXPECT_TRUE(first == 0 || second == 0);
    RemoveTree("first.err");
    RemoveTree("second.err");
    EXPECT_EQ(ReadTree("Sid_Star"), complete);
    if (HasFailure()) return;
  }
  RecordProperty("refusals", refusals);
}

// A large source is replaced by a rename once the run holds it open, as
// editors and sync tools replace files: the run keeps reading the file it
// opened, so its block is that file's, whole and with the right count.
TEST(WholeRunTest, SourceReplacedByRenameWhileReadIsConvertedAsOpened) {
  ScopedWorkingFolder folder;
  MakeFolders("sid");
  std::string large;
  while (large.size() < (20 << 20)) large += LargeSource();
  const std::string replacement = "P|SMALL|06|\r\nP|OTHER|24|\r\n";
  WriteFile("sid/ABCD.txt", large);
  const Contents complete = CompleteRun();
  WriteFile("replacement.txt", replacement);
  bool replaced = false;
  RunOptions options;
  options.while_running = [&](int pid) {
    if (!WaitUntilHolding(pid, "/sid/ABCD.txt")) return;
    PauseProgram(pid);
    replaced = std::rename("replacement.txt", "sid/ABCD.txt") == 0;
    ResumeProgram(pid);
  };
  // Run again should a busy machine keep the watcher away the whole time.
  ProgramResult result;
  for (int attempt = 0; attempt < 5 && !replaced; ++attempt) {
    result = RunProgram(SIDSTAR_BINARY, {}, options);
  }
  ASSERT_TRUE(replaced) << "the run was never seen holding the source";
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadTree("Sid_Star"), complete);
  EXPECT_EQ(ReadFile("sid/ABCD.txt"), replacement);
}

// A run killed outright while it holds the lock leaves the lock file, which
// blocks nothing: the next run goes ahead and makes what a lone run makes.
TEST(WholeRunTest, KilledRunLeavesNothingThatBlocksTheNext) {
  ScopedWorkingFolder folder;
  PlantAirports(300, kBusyAirport);
  const Contents complete = CompleteRun();
  bool killed = false;
  RunOptions options;
  options.while_running = [&](int pid) {
    if (!WaitUntilHolding(pid, "/Sid_Star.lock")) return;
    SendSignal(pid, kKillSignal);
    killed = true;
  };
  RunProgram(SIDSTAR_BINARY, {}, options);
  ASSERT_TRUE(killed) << "the run was never seen holding its lock";
  const std::vector<std::string> left = ListFolder(".");
  EXPECT_EQ(std::count(left.begin(), left.end(), "Sid_Star.lock"), 1);
  const ProgramResult next = RunProgram(SIDSTAR_BINARY, {});
  EXPECT_EQ(next.exit_status, 0);
  EXPECT_EQ(next.err, "");
  EXPECT_EQ(ReadTree("Sid_Star"), complete);
}

// SIGINT or SIGTERM while the run holds one of several sources open, early,
// in the middle and late in each pass: the region files hold whole blocks of
// the complete run's, and the process ends by the signal (a shell's 130 or
// 143).
TEST(WholeRunTest, InterruptedRunLeavesWholeBlocksAndEndsByTheSignal) {
  ScopedWorkingFolder folder;
  PlantAirports(300, kBusyAirport);
  const std::vector<std::string> sources = ListFolder("sid");
  const std::vector<std::string> points = {"sid/" + sources[3], "sid/" + sources[150],
                                           "star/" + sources[5], "star/" + sources[240]};
  // Sources large enough to be seen open, each with whole blocks before it
  // in its region file.
  for (const std::string& at : points) WriteFile(at, ReadFile(at).value() + LargeSource());
  const Contents complete = CompleteRun();
  for (const int signal : {kInterruptSignal, kTerminateSignal}) {
    for (const std::string& at : points) {
      SCOPED_TRACE("signal " + std::to_string(signal) + " while reading " + at);
      bool sent = false;
      RunOptions options;
      options.while_running = [&](int pid) {
        if (!WaitUntilHolding(pid, "/" + at)) return;
        // Paused, the run cannot end before the signal reaches it.
        PauseProgram(pid);
        SendSignal(pid, signal);
        ResumeProgram(pid);
        sent = true;
      };
      // On a machine busy enough to keep the watcher from running while the
      // source is open, the run completes unseen; it is run again.
      ProgramResult result;
      for (int attempt = 0; attempt < 5 && !sent; ++attempt) {
        result = RunProgram(SIDSTAR_BINARY, {}, options);
      }
      ASSERT_TRUE(sent) << "the run was never seen holding " << at;
      EXPECT_EQ(result.signal, signal);
      EXPECT_EQ(result.ShellStatus(), 128 + signal);
      EXPECT_EQ(result.err, "");
      ExpectWholeBlocksOf(complete);
      EXPECT_NE(ReadTree("Sid_Star"), complete);
      if (HasFailure()) return;
    }
  }
}

// Started with SIGINT ignored, as a background job of a script is, the run
// goes on through it.
TEST(WholeRunTest, IgnoredInterruptionStaysIgnored) {
  ScopedWorkingFolder folder;
  PlantAirports(40, kBusyAirport);
  const Contents complete = CompleteRun();
  RunOptions options;
  options.prefix = {"sh", "-c", "trap '' INT; exec \"$0\""};
  options.while_running = [&](int pid) {
    if (!WaitUntilHolding(pid, "/sid/" + ListFolder("sid")[10])) return;
    SendSignal(pid, kInterruptSignal);
  };
  const ProgramResult result = RunProgram(SIDSTAR_BINARY, {}, options);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(ReadTree("Sid_Star"), complete);
}

}  // namespace
}  // namespace sidstar
