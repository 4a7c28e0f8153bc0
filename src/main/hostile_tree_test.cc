// End-to-end runs of the built binary on trees a user could never have meant:
// special files and odd names among the sources, sources and folders an
// unprivileged user cannot read, a full disk, a file-size limit and very long
// lines. Each run must complete correctly or end with one notice and status
// 1, without hanging, with only whole kind blocks in its region files, and
// without touching anything outside Sid_Star.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "testing/posix/child_process.h"
#include "testing/posix/posix_tree.h"
#include "testing/real_folder.h"
#include "testing/scoped_working_folder.h"

namespace sidstar {
namespace {

using namespace test_support;

// The kind block of a SID source "P|<id>|<runway>|" of airport `key`.
std::string SidBlock(const std::string& key, const std::string& id, const std::string& runway) {
  return "[" + key + "_SIDS]\r\nCount=1\r\n[" + key + "_SID_000]\r\nId=" + id +
         "\r\nRNW=" + runway + "\r\n";
}

ProgramResult Sidstar(const RunOptions& options = {}) {
  return RunProgram(SIDSTAR_BINARY, {}, options);
}

void ExpectOneNoticeAndStatusOne(const ProgramResult& result, const std::string& notice) {
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, notice + "\n");
}

TEST(HostileTreeTest, SpecialFilesAmongSourcesAreRefusedWithoutHanging) {
  const struct {
    const char* what;
    std::function<void()> plant;
  } cases[] = {
      {"a FIFO", [] { MakeFifo("sid/ABCD.txt"); }},
      {"a socket", [] { MakeSocket("sid/ABCD.txt"); }},
      {"a folder", [] { MakeFolders("sid/ABCD.txt"); }},
      {"a link to a FIFO",
       [] {
         MakeFifo("fifo");
         MakeSymlink("../fifo", "sid/ABCD.txt");
       }},
      {"a link to an endless device", [] { MakeSymlink("/dev/zero", "sid/ABCD.txt"); }},
      {"a FIFO among the STAR sources", [] { MakeFifo("star/ABCD.txt"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedWorkingFolder folder;
    MakeFolders("sid");
    MakeFolders("star");
    WriteFile("sid/AAAA.txt", "P|A1|01|\r\n");
    c.plant();
    const ProgramResult result = Sidstar(RunOptions{
        .timeout_seconds = 20, .file_size_limit = std::nullopt, .prefix = {}, .while_running = {}});
    ExpectOneNoticeAndStatusOne(result, "File access denied");
    EXPECT_EQ(ListTree("Sid_Star"), std::vector<std::string>{"XAV_sid_star_AA.dat"});
    EXPECT_EQ(ReadFile("Sid_Star/XAV_sid_star_AA.dat"), SidBlock("AAAA", "A1", "01"));
  }
}

TEST(HostileTreeTest, OddNamesConvertUnderTheirOwnKeys) {
  ScopedWorkingFolder folder;
  MakeFolders("sid");
  const std::string high = "\xC4\xD6";
  for (const std::string& name :
       {std::string("A B.txt"), std::string(".hidden.txt"), std::string("A.txt"), high + "XY.txt",
        std::string("AB\\CD.txt")}) {
    WriteFile("sid/" + name, "P|ID|1|\r\n");
  }
  const auto sources = ReadTree("sid");
  const ProgramResult result = Sidstar();
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.err, "");
  // A name holding a backslash cannot be named by a path of the system, so
  // it is not listed and stays as it is.
  EXPECT_EQ(ReadTree("Sid_Star"),
            (std::map<std::string, std::string>{
                {"XAV_sid_star_.h.dat", SidBlock(".hid", "ID", "1")},
                {"XAV_sid_star_A .dat", SidBlock("A B.", "ID", "1")},
                {"XAV_sid_star_A..dat", SidBlock("A.tx", "ID", "1")},
                {"XAV_sid_star_" + high + ".dat", SidBlock(high + "XY", "ID", "1")},
            }));
  EXPECT_EQ(ReadTree("sid"), sources);
}

TEST(HostileTreeTest, OutputFolderTrapsReachNothingOutsideIt) {
  const struct {
    const char* what;
    std::function<void()> plant;
    int exit_status;
    const char* err;
  } cases[] = {
      {"Sid_Star is a link to a folder outside", [] { MakeSymlink("outside", "Sid_Star"); }, 1,
       "Could NOT create Sid_Star\n"},
      {"a link in Sid_Star to a file outside",
       [] {
         MakeFolders("Sid_Star");
         MakeSymlink("../outside/victim.dat", "Sid_Star/XAV_sid_star_AB.dat");
       },
       0, ""},
      {"a name in Sid_Star that no path can name",
       [] {
         MakeFolders("Sid_Star");
         WriteFile("Sid_Star/a\\b.dat", "stuck");
       },
       1, "Could NOT create Sid_Star\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedWorkingFolder folder;
    MakeFolders("outside");
    WriteFile("outside/victim.dat", "keep me");
    MakeFolders("sid");
    WriteFile("sid/ABCD.txt", "P|ID|1|\r\n");
    c.plant();
    const ProgramResult result = Sidstar();
    EXPECT_EQ(result.exit_status, c.exit_status);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(ReadTree("outside"), (std::map<std::string, std::string>{{"victim.dat", "keep me"}}));
    if (c.exit_status == 0) {
      EXPECT_FALSE(IsSymlink("Sid_Star/XAV_sid_star_AB.dat"));
      EXPECT_EQ(ReadFile("Sid_Star/XAV_sid_star_AB.dat"), SidBlock("ABCD", "ID", "1"));
    }
  }
}

// As root, the runs are made by the user nobody, who is refused like anyone
// without the permission.
const std::vector<std::string> kAsNobody = {"--reuid=65534", "--regid=65534", "--clear-groups"};

bool NobodyCanWorkIn(const ScopedWorkingFolder& folder) {
  SetMode(folder.Path(), 0777);
  std::vector<std::string> probe = kAsNobody;
  probe.insert(probe.end(), {"test", "-w", "."});
  return RunProgram("setpriv", probe).exit_status == 0;
}

// The binary is copied into the working folder, where nobody may run it.
ProgramResult SidstarAsNobody(const ScopedWorkingFolder& folder,
                              const std::vector<std::string>& options = {}) {
  WriteFile("sidstar", ReadFile(SIDSTAR_BINARY).value());
  SetMode("sidstar", 0755);
  std::vector<std::string> arguments = kAsNobody;
  arguments.push_back(folder.Path() + "/sidstar");
  arguments.insert(arguments.end(), options.begin(), options.end());
  return RunProgram("setpriv", arguments);
}

TEST(HostileTreeTest, WhatAnUnprivilegedUserCannotReadIsAFailure) {
  const struct {
    const char* what;
    const char* path;
    unsigned mode;
  } cases[] = {
      {"an unreadable source", "sid/ABCD.txt", 0200},
      {"a source folder that cannot be listed", "sid", 0300},
      {"a source folder that cannot be searched", "sid", 0600},
      {"a STAR folder that cannot be listed", "star", 0300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedWorkingFolder folder;
    if (RunningAsRoot() && !NobodyCanWorkIn(folder)) {
      GTEST_SKIP() << "cannot run as the user nobody in " << folder.Path();
    }
    MakeFolders("sid");
    MakeFolders("star");
    WriteFile("sid/ABCD.txt", "P|ID|1|\r\n");
    WriteFile("star/ABCD.txt", "P|ID|1|\r\n");
    SetMode(c.path, c.mode);
    const ProgramResult result = RunningAsRoot() ? SidstarAsNobody(folder) : Sidstar();
    ExpectOneNoticeAndStatusOne(result, "File access denied");
    // The check meets the same wall and says so instead of passing.
    const ProgramResult check = RunningAsRoot() ? SidstarAsNobody(folder, {"--check"})
                                                : RunProgram(SIDSTAR_BINARY, {"--check"});
    EXPECT_EQ(check.exit_status, 1);
    SetMode(c.path, 0755);
  }
}

// A name that would rewrite the terminal's title, clear it and break the
// line reaches standard error with each control byte shown as "?".
TEST(HostileTreeTest, ControlBytesOfANameNeverReachTheTerminal) {
  ScopedWorkingFolder folder;
  if (RunningAsRoot() && !NobodyCanWorkIn(folder)) {
    GTEST_SKIP() << "cannot run as the user nobody in " << folder.Path();
  }
  const std::string name = "\x1b]0;owned\x07\x1b[2J\nnext\x7f.dat";
  MakeFolders("Sid_Star");
  WriteFile("Sid_Star/" + name, "kept");
  SetMode("Sid_Star", 0555);  // no one but root may delete in it
  const ProgramResult result = RunningAsRoot() ? SidstarAsNobody(folder) : Sidstar();
  SetMode("Sid_Star", 0755);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.err,
            "Could NOT delete Sid_Star\\?]0;owned??[2J?next?.dat\nCould NOT create Sid_Star\n");
  EXPECT_EQ(ReadFile("Sid_Star/" + name), "kept");
}

// Region AA is complete and AB has a small block before a source whose block
// cannot fit: it is cut back to what it held, and nothing else is written.
void PlantSourcesThatOutgrowASmallDisk(const std::string& folder) {
  MakeFolders(folder + "/sid");
  WriteFile(folder + "/sid/AAAA.txt", "P|A1|01|\r\n");
  WriteFile(folder + "/sid/ABAA.txt", "P|B1|02|\r\n");
  std::string large;
  for (int i = 0; i < 2000; ++i) large += "P|LARGE|24|\r\nS|PT|1|2|\r\n";
  WriteFile(folder + "/sid/ABCD.txt", large);
}

void ExpectWholeBlocksBeforeTheLargeSource(const std::string& output) {
  EXPECT_EQ(ListTree(output),
            (std::vector<std::string>{"XAV_sid_star_AA.dat", "XAV_sid_star_AB.dat"}));
  EXPECT_EQ(ReadFile(output + "/XAV_sid_star_AA.dat"), SidBlock("AAAA", "A1", "01"));
  EXPECT_EQ(ReadFile(output + "/XAV_sid_star_AB.dat"), SidBlock("ABAA", "B1", "02"));
}

TEST(HostileTreeTest, FileSizeLimitStopsTheRunWithWholeBlocksOnly) {
  ScopedWorkingFolder folder;
  PlantSourcesThatOutgrowASmallDisk(".");
  const ProgramResult result =
      Sidstar(RunOptions{.file_size_limit = 16 * 1024, .prefix = {}, .while_running = {}});
  ExpectOneNoticeAndStatusOne(result, "I/O error 223");
  ExpectWholeBlocksBeforeTheLargeSource("Sid_Star");
}

// The disk is a small tmpfs mounted in a private mount namespace, so nothing
// of it is visible outside; the output is copied out before the namespace
// ends.
constexpr const char* kMountSmallDisk = "mount -t tmpfs -o size=128k sidstar-test disk";
constexpr const char* kRunOnSmallDisk =
    "cp -R input/sid disk/ && cd disk || exit 78\n"
    "\"$0\"; status=$?\n"
    "cd .. && cp -R disk/Sid_Star result && exit $status\n";

TEST(HostileTreeTest, FullDiskStopsTheRunWithWholeBlocksOnly) {
  ScopedWorkingFolder folder;
  MakeFolders("disk");
  if (RunProgram("unshare", {"-m", "sh", "-c", kMountSmallDisk}).exit_status != 0) {
    GTEST_SKIP() << "mounting a tmpfs in a private mount namespace is not permitted here";
  }
  PlantSourcesThatOutgrowASmallDisk("input");
  const std::string script = std::string(kMountSmallDisk) + " && " + kRunOnSmallDisk;
  const ProgramResult result = RunProgram("unshare", {"-m", "sh", "-c", script, SIDSTAR_BINARY});
  ExpectOneNoticeAndStatusOne(result, "I/O error 112");
  ExpectWholeBlocksBeforeTheLargeSource("result");
}

TEST(HostileTreeTest, LinesOfMegabytesConvertCorrectly) {
  ScopedWorkingFolder folder;
  MakeFolders("star");
  const std::string tail(3 << 20, 'x');
  WriteFile("star/ABCD.txt",
            "P|LONG|24|" + tail + "\r\nS|PT|1234567|7654321|" + tail + "\n\r\nP|NEXT|06|\r\n");
  const ProgramResult result = Sidstar();
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadFile("Sid_Star/XAV_sid_star_AB.dat"),
            "[ABCD_STARS]\r\nCount=2\r\n[ABCD_STAR_000]\r\nId=LONG\r\n"
            "Point00=Name=[PT] Lat=[1.234567] Lon=[7.654321]\r\nRNW=24\r\n"
            "[ABCD_STAR_001]\r\nId=NEXT\r\nRNW=06\r\n");
}

}  // namespace
}  // namespace sidstar
