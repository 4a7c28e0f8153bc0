// The fault sweep: a whole run over a fixture tree is repeated for every
// platform call the clean run makes, failing that call once, together with
// every call after it, and together with every later call of its kind, with
// each of a few representative error numbers. Whatever fails, the run must
// either complete correctly or end with one clear notice and status 1, leave
// only whole kind blocks in the region files, hold no handle, touch nothing
// outside Sid_Star, and the next clean run must repair everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "main/run.h"
#include "platform/errors.h"
#include "testing/memory_platform.h"
#include "testing/region_grammar.h"

namespace sidstar {
namespace {

constexpr int32_t kSweptErrors[] = {2, 5, 32, 112};
constexpr std::string_view kOutputPrefix = "Sid_Star\\";
constexpr std::string_view kCouldNotCreate = "Could NOT create Sid_Star";
constexpr std::string_view kCouldNotDelete = "Could NOT delete ";

// Path -> content; folders end with "\" and have empty content.
using Entries = std::map<std::string, std::string>;

// Two regions (AB, with a lower-case source that folds into it, and EF), both
// kinds, a source without procedures (region GH), lines long enough to cross
// the writer's 128-byte blocks, and a stale Sid_Star with a sub-folder and a
// read-only file for the purge.
void AddFixture(MemoryPlatform& platform) {
  platform.AddFile("sid\\ABCD.txt",
                   "P|ABC1A|24|x\r\nS|ALPHA|55972778|037414722|\r\nS| |0|0|\r\n"
                   "S|BRAVO|55123456|037654321|\r\nP|ABC1B|06|\r\nS|CHARL|5598|03741|");
  platform.AddFile("sid\\abxy.txt",
                   "header\rP|XY1|18|\rS|" + std::string(70, 'N') + "|1|2|\rS|DELTA|12345678|9|\r");
  platform.AddFile("sid\\EFGH.txt", "P|EF1|09|\r\nS|ECHO|11111111|22222222|\r\n\x1AP|LOST|1|\r\n");
  platform.AddFile("star\\ABCD.txt",
                   "P|ARR1|24|\r\nS|FOXTR|55000000|037000000|\r\nS|GOLF|1|2|\r\nP|ARR2|06|\r\n");
  platform.AddFile("star\\EFGH.txt", "P|EFA|27|\r\nS|HOTEL|1234567|7654321|\r\n");
  platform.AddFile("star\\GHIJ.txt", "no procedures here\r\n");
  platform.AddFile("Sid_Star\\XAV_sid_star_AB.dat", "stale region file\r\n");
  platform.AddFile("Sid_Star\\old\\XAV_sid_star_ZZ.dat", "stale\r\n");
  platform.AddFile("Sid_Star\\locked.dat", "read-only");
  platform.SetListedAttributes("Sid_Star\\locked.dat", kAttributeArchive | kAttributeReadOnly);
}

const Entries& GoldenOutput() {
  static const Entries golden{
      {"Sid_Star\\", ""},
      {"Sid_Star\\XAV_sid_star_AB.dat",
       "[ABCD_SIDS]\r\nCount=2\r\n[ABCD_SID_000]\r\nId=ABC1A\r\nRNW=24\r\n"
       "Point00=Name=[ALPHA] Lat=[55.972778] Lon=[037.414722]\r\n"
       "Point01=Name=[BRAVO] Lat=[55.123456] Lon=[037.654321]\r\n"
       "[ABCD_SID_001]\r\nId=ABC1B\r\nRNW=06\r\n"
       "Point00=Name=[CHARL] Lat=[.5598] Lon=[.03741]\r\n"
       "[abxy_SIDS]\r\nCount=1\r\n[abxy_SID_000]\r\nId=XY1\r\nRNW=18\r\n"
       "Point00=Name=[" +
           std::string(70, 'N') +
           "] Lat=[.1] Lon=[.2]\r\n"
           "Point01=Name=[DELTA] Lat=[12.345678] Lon=[.9]\r\n"
           "[ABCD_STARS]\r\nCount=2\r\n[ABCD_STAR_000]\r\nId=ARR1\r\n"
           "Point00=Name=[FOXTR] Lat=[55.000000] Lon=[037.000000]\r\n"
           "Point01=Name=[GOLF] Lat=[.1] Lon=[.2]\r\nRNW=24\r\n"
           "[ABCD_STAR_001]\r\nId=ARR2\r\nRNW=06\r\n"},
      {"Sid_Star\\XAV_sid_star_EF.dat",
       "[EFGH_SIDS]\r\nCount=1\r\n[EFGH_SID_000]\r\nId=EF1\r\nRNW=09\r\n"
       "Point00=Name=[ECHO] Lat=[11.111111] Lon=[22.222222]\r\n"
       "[EFGH_STARS]\r\nCount=1\r\n[EFGH_STAR_000]\r\nId=EFA\r\n"
       "Point00=Name=[HOTEL] Lat=[1.234567] Lon=[7.654321]\r\nRNW=27\r\n"},
      {"Sid_Star\\XAV_sid_star_GH.dat", ""},
  };
  return golden;
}

// The entries inside (or outside) the output folder.
Entries Snapshot(const MemoryPlatform& platform, bool inside_output) {
  Entries entries;
  for (const std::string& path : platform.Tree()) {
    if (path.starts_with(kOutputPrefix) != inside_output) continue;
    entries[path] = path.ends_with('\\') ? "" : platform.FileContent(path).value_or("");
  }
  return entries;
}

// How long a fault lasts: the one call only; every call from it on (a dead
// device); or every later call of the same operation (a disk that stays full,
// a file that stays locked).
enum class Persistence { kOnce, kEveryCallFromThenOn, kSameOperationFromThenOn };

struct Fault {
  uint64_t call;  // 1-based, counted over all calls
  Operation operation;
  uint64_t nth;  // which call of `operation` that is
  int32_t error;
  Persistence persistence;
};

// The faults for call `call` of the clean run's `calls`.
std::vector<Fault> FaultsAt(const std::vector<Call>& calls, uint64_t call, int32_t error) {
  const Operation operation = calls[call - 1].operation;
  const uint64_t nth = std::count_if(calls.begin(), calls.begin() + call,
                                     [&](const Call& c) { return c.operation == operation; });
  return {{call, operation, nth, error, Persistence::kOnce},
          {call, operation, nth, error, Persistence::kEveryCallFromThenOn},
          {call, operation, nth, error, Persistence::kSameOperationFromThenOn}};
}

void Inject(MemoryPlatform& platform, const Fault& fault) {
  if (fault.persistence == Persistence::kSameOperationFromThenOn) {
    platform.FailOperation(fault.operation, fault.nth, fault.error, /*persistent=*/true);
  } else {
    platform.FailCall(fault.call, fault.error,
                      fault.persistence == Persistence::kEveryCallFromThenOn);
  }
}

std::string Describe(const Fault& fault, const MemoryPlatform& platform) {
  static const char* const kLasting[] = {" once", " and every call after it",
                                         " and every later call of its kind"};
  std::ostringstream text;
  text << "call " << fault.call << " (" << OperationName(fault.operation) << " "
       << platform.Calls()[fault.call - 1].path << ") failing with " << fault.error
       << kLasting[static_cast<int>(fault.persistence)];
  return text.str();
}

bool IsCutBack(const Call& call) {
  return call.operation == Operation::kTruncate ||
         (call.operation == Operation::kRemoveFile && call.path.starts_with("sid_star\\"));
}

// Whether the fault also struck a call that would cut a region file back
// (truncating it, or removing the file this source created). Then no program
// can restore the file. Only a dead device does that: disk-full, access and
// sharing errors never refuse shrinking a file through a held handle.
bool CutBackRefused(const MemoryPlatform& platform, const Fault& fault) {
  const std::vector<Call>& calls = platform.Calls();
  for (size_t i = fault.call - 1; i < calls.size(); ++i) {
    if (!IsCutBack(calls[i])) continue;
    if (fault.persistence == Persistence::kEveryCallFromThenOn) return true;
    if (fault.persistence == Persistence::kSameOperationFromThenOn &&
        calls[i].operation == fault.operation) {
      return true;
    }
  }
  return false;
}

// A run that ended without converting anything: Sid_Star keeps only what the
// purge could not delete, unchanged.
void ExpectOnlyStaleLeft(const Entries& output, const Entries& stale) {
  for (const auto& [path, content] : output) {
    const auto it = stale.find(path);
    ASSERT_NE(it, stale.end()) << path;
    EXPECT_EQ(content, it->second) << path;
  }
}

// A run that failed while converting: only region files of the clean run,
// each holding whole kind blocks of it, or at least a prefix of it when the
// cut-back was refused.
void ExpectWholeBlocksOnly(const Entries& output, bool cut_back_refused) {
  for (const auto& [path, content] : output) {
    const auto it = GoldenOutput().find(path);
    ASSERT_NE(it, GoldenOutput().end()) << path;
    if (cut_back_refused) {
      EXPECT_TRUE(it->second.starts_with(content)) << path << " holds:\n" << content;
    } else {
      EXPECT_TRUE(IsWholeBlockPrefix(content, it->second)) << path << " holds:\n" << content;
    }
  }
}

// One notice from the failure, with the table's message; or, when nothing
// could be converted, the purge's notices and then "Could NOT create".
void ExpectFailureNotices(const std::vector<std::string>& notices, int32_t error) {
  ASSERT_FALSE(notices.empty());
  if (notices.back() == kCouldNotCreate) {
    for (size_t i = 0; i + 1 < notices.size(); ++i) {
      EXPECT_TRUE(notices[i].starts_with(std::string(kCouldNotDelete) + "Sid_Star\\"))
          << notices[i];
    }
    return;
  }
  EXPECT_EQ(notices, std::vector<std::string>{IoErrorMessage(error)});
}

void ExpectSoundOutcome(const MemoryPlatform& platform, int status, const Fault& fault,
                        const Entries& stale, const Entries& sources) {
  EXPECT_EQ(Snapshot(platform, false), sources) << "touched something outside Sid_Star";
  EXPECT_EQ(platform.OpenHandles(), 0);
  const Entries output = Snapshot(platform, true);
  if (status == kExitSuccess) {
    EXPECT_TRUE(platform.Notices().empty());
    EXPECT_EQ(output, GoldenOutput()) << "completed, but not correctly";
    return;
  }
  ASSERT_EQ(status, kExitFailure);
  ExpectFailureNotices(platform.Notices(), fault.error);
  if (!platform.LockTaken()) {
    EXPECT_EQ(output, stale) << "touched Sid_Star without the lock";
  } else if (platform.Notices().back() == kCouldNotCreate) {
    ExpectOnlyStaleLeft(output, stale);
  } else {
    ExpectWholeBlocksOnly(output, CutBackRefused(platform, fault));
  }
}

struct SweepTally {
  uint64_t runs = 0;
  uint64_t completed = 0;
  uint64_t failed = 0;
  uint64_t cut_back_refused = 0;
};

// Runs the fixture with `fault`, checks the outcome, then runs again on the
// tree it left, without faults, and expects the golden output.
void SweepOne(const Fault& fault, const Entries& stale, const Entries& sources, SweepTally& tally) {
  MemoryPlatform platform;
  AddFixture(platform);
  Inject(platform, fault);
  const int status = sidstar::Run(platform);
  SCOPED_TRACE(Describe(fault, platform));
  ExpectSoundOutcome(platform, status, fault, stale, sources);
  ++tally.runs;
  ++(status == kExitSuccess ? tally.completed : tally.failed);
  if (status != kExitSuccess && CutBackRefused(platform, fault)) ++tally.cut_back_refused;
  platform.ClearFaults();
  const size_t notices_before = platform.Notices().size();
  EXPECT_EQ(sidstar::Run(platform), kExitSuccess);
  EXPECT_EQ(platform.Notices().size(), notices_before);
  EXPECT_EQ(Snapshot(platform, true), GoldenOutput()) << "the clean run did not repair it";
}

TEST(FaultSweepTest, CleanRunGivesTheGoldenOutput) {
  MemoryPlatform platform;
  AddFixture(platform);
  EXPECT_EQ(sidstar::Run(platform), kExitSuccess);
  EXPECT_TRUE(platform.Notices().empty());
  EXPECT_EQ(Snapshot(platform, true), GoldenOutput());
  // The fixture must make the writer hand over several whole blocks.
  EXPECT_GT(platform.WriteSizes("Sid_Star\\XAV_sid_star_AB.dat").size(), 3u);
}

// The fixture's output folder and sources before a clean run, and the calls
// that run makes.
struct CleanRun {
  CleanRun() {
    AddFixture(platform);
    stale = Snapshot(platform, true);
    sources = Snapshot(platform, false);
    EXPECT_EQ(sidstar::Run(platform), kExitSuccess);
  }
  MemoryPlatform platform;
  Entries stale;
  Entries sources;
};

TEST(FaultSweepTest, EveryCallFailingLeavesASoundTree) {
  const CleanRun clean_run;
  const MemoryPlatform& clean = clean_run.platform;
  const Entries& stale = clean_run.stale;
  const Entries& sources = clean_run.sources;
  const uint64_t calls = clean.CallCount();
  SweepTally tally;
  for (const int32_t error : kSweptErrors) {
    for (uint64_t call = 1; call <= calls; ++call) {
      for (const Fault& fault : FaultsAt(clean.Calls(), call, error)) {
        SweepOne(fault, stale, sources, tally);
        if (HasFailure()) return;  // the first broken case says enough
      }
    }
  }
  EXPECT_GT(tally.failed, 0u);
  RecordProperty("calls_of_clean_run", std::to_string(calls));
  RecordProperty("faulty_runs", std::to_string(tally.runs));
  RecordProperty("completed", std::to_string(tally.completed));
  RecordProperty("failed", std::to_string(tally.failed));
  RecordProperty("cut_back_refused", std::to_string(tally.cut_back_refused));
}

// An interruption before any call of the run: the run ends as interrupted,
// without a notice, leaving in Sid_Star only what the purge had not reached
// yet and whole kind blocks of the clean run; the next run repairs it.
TEST(FaultSweepTest, InterruptionAtEveryCallLeavesWholeBlocks) {
  const CleanRun clean;
  const Entries& stale = clean.stale;
  for (uint64_t call = 1; call <= clean.platform.CallCount(); ++call) {
    MemoryPlatform platform;
    AddFixture(platform);
    platform.InterruptBeforeCall(call);
    SCOPED_TRACE("interrupted before call " + std::to_string(call));
    EXPECT_EQ(sidstar::Run(platform), MemoryPlatform::kInterruptedStatus);
    EXPECT_TRUE(platform.EndedInterrupted());
    EXPECT_TRUE(platform.Notices().empty());
    EXPECT_EQ(platform.OpenHandles(), 0);
    EXPECT_EQ(Snapshot(platform, false), clean.sources);
    for (const auto& [path, content] : Snapshot(platform, true)) {
      const auto golden = GoldenOutput().find(path);
      const auto old = stale.find(path);
      const bool whole =
          golden != GoldenOutput().end() && IsWholeBlockPrefix(content, golden->second);
      EXPECT_TRUE(whole || (old != stale.end() && old->second == content)) << path << ":\n"
                                                                           << content;
    }
    MemoryPlatform& rerun = platform;
    rerun.InterruptBeforeCall(UINT64_MAX);
    EXPECT_EQ(sidstar::Run(rerun), kExitSuccess);
    EXPECT_EQ(Snapshot(rerun, true), GoldenOutput());
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace sidstar
