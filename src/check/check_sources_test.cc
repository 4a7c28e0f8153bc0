/*
 * Runs the check in its default text form over in-memory files and compares whole reports, so the
 * wording and order of findings are fixed here along with the counts and the exit status. Further
 * tests make listing or reading fail, look at which platform calls were made, and put control
 * bytes or accented letters into file names. Each test builds its own platform, because injected
 * failures and recorded calls belong to it.
 */
#include "check/check_sources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/errors.h"
#include "platform/exit_status.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

// Counts as 1 procedure and 1 point. Written twice in a row it repeats the same procedure with the
// same point, which gives no warning.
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

// Seven entries for the two source folders, chosen so that duplicate keys, letter case, an
// unreadable entry, odd line ends and an empty file meet in one report.
void AddMixedTree(MemoryPlatform& platform) {
  platform.AddFile("sid\\ABCD.txt", kProcedure + kProcedure);
  // The key is the first four characters of the name, so this file collides with ABCD.txt.
  platform.AddFile("sid\\ABCD2.txt", kProcedure);
  // Its key differs from ABCD, but its region key "ab" folds to the same region file as "AB".
  platform.AddFile("sid\\abxy.txt", kProcedure);
  // A folder whose name looks like a source file: it is listed, and opening it is denied.
  platform.AddFolder("sid\\OLD.txt");
  // A lone CR is a full line break, so this is a header without points and no warning.
  platform.AddFile("sid\\ZZZZ.txt", "P|Z|1|\r");
  // The lone line feed joins the header to the point line before it.
  platform.AddFile("star\\ABCD.txt", "S|ALPHA|55972778|037414722|\n" + kProcedure);
  // An empty file has no header line and gives an info finding, not a warning.
  platform.AddFile("star\\EMPT.txt", "");
  // Lies outside both source folders, so it must not show up in the report.
  platform.AddFile("notes.txt", "not a source");
}

TEST(CheckSourcesTest, ReportsEveryListedFileAndWhatTheRunMakesOfIt) {
  MemoryPlatform platform;
  AddMixedTree(platform);
  // The SID totals add up as 2 + 1 + 1 + 0 + 1 procedures and 2 + 1 + 1 + 0 + 0 points. OLD.txt
  // counts among the 5 files although it could not be read.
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
  // Taken before the check, to be compared with the tree afterwards.
  const std::vector<std::string> tree = platform.Tree();
  Check(platform);
  // Each of the 7 files is opened once; the 6 readable ones give their raw
  // bytes, then, rewound, their lines.
  EXPECT_TRUE(CallsBesidesListingAndReading(platform).empty());
  const auto count = [&](Operation operation) {
    return std::count_if(platform.Calls().begin(), platform.Calls().end(),
                         [&](const Call& call) { return call.operation == operation; });
  };
  // The 5 SID and 2 STAR entries; the attempt to open the folder OLD.txt counts as a call too.
  EXPECT_EQ(count(Operation::kOpenForReading), 7);
  // One fewer than the opens, because OLD.txt never opened and there was nothing to rewind.
  EXPECT_EQ(count(Operation::kRewind), 6);
  EXPECT_EQ(platform.Tree(), tree);
  EXPECT_EQ(platform.FileContent("Sid_Star\\old.dat"), "kept");
  EXPECT_TRUE(platform.Notices().empty());
  // Every handle the check opened, for a listing or a file, has been closed again.
  EXPECT_EQ(platform.OpenHandles(), 0);
}

TEST(CheckSourcesTest, CleanSourcesGiveNoWarningAndStatusZero) {
  MemoryPlatform platform;
  // The blank-named point is dropped before it counts, so the total stays at 1 point. Its
  // one-digit coordinates bring no warning either, and the info finding leaves the status at 0.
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
  // The first read is that of AAAA.txt. The file still counts in "2 files" but adds no procedure
  // or point, and BBBB.txt is read as usual.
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
  // The file whose read failed must be closed as well.
  EXPECT_EQ(platform.OpenHandles(), 0);
}

// Control bytes in names, wherever a finding quotes them, show as \xHH:
// each finding stays one line and no escape sequence reaches a terminal.
TEST(CheckSourcesTest, ControlBytesInNamesNeverLeaveTheirLine) {
  MemoryPlatform platform;
  // The key is E, 0x1B, "[" and 2. The next file differs from this one in its fifth character, so
  // the two share a key and a block name.
  platform.AddFile("sid\\E\x1b[2J.txt", kProcedure);
  platform.AddFile("sid\\E\x1b[2K.txt", kProcedure);
  // The line feed is the fourth byte of this key, so it would split the finding in two if the
  // block name were written raw. The region key, "e" and 0x1B, differs from the earlier one in
  // case alone.
  platform.AddFile("sid\\e\x1b~\n.txt", kProcedure);
  const CheckResult result = Check(platform);
  EXPECT_EQ(result.report,
            "sid\\E\\x1B[2J.txt:1: info: [E\\x1B[2_SIDS] with 1 procedure and 1 point goes "
            "into Sid_Star\\XAV_sid_star_E\\x1B.dat\n"
            "sid\\E\\x1B[2K.txt:1: warning: airport key \"E\\x1B[2\" is also that of "
            "sid\\E\\x1B[2J.txt, so Sid_Star\\XAV_sid_star_E\\x1B.dat gets a second "
            "[E\\x1B[2_SIDS] block\n"
            "sid\\E\\x1B[2K.txt:1: info: [E\\x1B[2_SIDS] with 1 procedure and 1 point goes "
            "into Sid_Star\\XAV_sid_star_E\\x1B.dat\n"
            "sid\\e\\x1B~\\x0A.txt:1: warning: region key \"e\\x1B\" differs from \"E\\x1B\" of "
            "sid\\E\\x1B[2J.txt only in letter case; both go into "
            "Sid_Star\\XAV_sid_star_E\\x1B.dat\n"
            "sid\\e\\x1B~\\x0A.txt:1: info: [e\\x1B~\\x0A_SIDS] with 1 procedure and 1 point "
            "goes into Sid_Star\\XAV_sid_star_E\\x1B.dat\n"
            "SID pass: 3 files, 3 procedures, 3 points, 2 warnings\n"
            "STAR pass: 0 files, 0 procedures, 0 points, 0 warnings\n");
}

// A source folder that cannot be listed is a finding that names it; both
// summary lines stay.
TEST(CheckSourcesTest, FolderThatCannotBeListedIsAFinding) {
  MemoryPlatform platform;
  platform.AddFile("sid\\AAAA.txt", kProcedure);
  platform.AddFile("star\\AAAA.txt", kProcedure);
  platform.FailOperation(Operation::kOpenListing, 2, kErrorAccessDenied);
  const CheckResult result = Check(platform);
  EXPECT_EQ(result.status, kExitFailure);
  EXPECT_EQ(result.report,
            "star:1: warning: folder cannot be listed (File access denied); the run would stop "
            "here\n"
            "sid\\AAAA.txt:1: info: [AAAA_SIDS] with 1 procedure and 1 point goes into "
            "Sid_Star\\XAV_sid_star_AA.dat\n"
            "SID pass: 1 file, 1 procedure, 1 point, 0 warnings\n"
            "STAR pass: 0 files, 0 procedures, 0 points, 1 warning\n");

  // A listing that stops on a name (the Windows build on a name outside its
  // code page) is the same kind of finding.
  MemoryPlatform named;
  named.AddFile("sid\\AAAA.txt", kProcedure);
  // Throws as the sid listing opens, so no SID file is known and the pass ends with 0 files and 1
  // warning. The exception's message appears in the finding in place of an error's description.
  named.BeforeCall(Operation::kOpenListing, 1,
                   [] { throw Exception("Could NOT use sid\\A?.txt"); });
  EXPECT_EQ(Check(named).report,
            "sid:1: warning: folder cannot be listed (Could NOT use sid\\A?.txt); the run would "
            "stop here\n"
            "SID pass: 0 files, 0 procedures, 0 points, 1 warning\n"
            "STAR pass: 0 files, 0 procedures, 0 points, 0 warnings\n");
}

// A file system that folds letters beyond ASCII (as Windows does é and É).
class FoldingLatin1Letters : public MemoryPlatform {
 public:
  std::string NameKey(const std::string& name) override {
    // The base class folds first; the loop then handles the letters beyond ASCII on top of its
    // result.
    std::string key = MemoryPlatform::NameKey(name);
    for (char& c : key) {
      const auto byte = static_cast<unsigned char>(c);
      // In Latin-1 a small letter lies 0x20 above its capital, so 0xE9 becomes 0xC9. 0xF7 is the
      // division sign, not a letter, and stays as it is.
      if (byte >= 0xE0 && byte != 0xF7) c = static_cast<char>(byte - 0x20);
    }
    return key;
  }
};

// The region file is named as the file system that the run writes to folds
// names: the first spelling, and a warning for the second key.
TEST(CheckSourcesTest, RegionFileFollowsTheFileSystemsLetterCase) {
  for (const bool folding : {false, true}) {
    SCOPED_TRACE(folding);
    MemoryPlatform plain;
    FoldingLatin1Letters latin1;
    // The same files go through both platforms, so any difference between the two reports comes
    // from NameKey alone.
    MemoryPlatform& platform = folding ? latin1 : plain;
    // The literal is split after \xE9 because a hex escape takes in all hex digits that follow,
    // and "aBC" would be read as part of the number.
    platform.AddFile(
        "sid\\\xE9"
        "aBC.txt",
        kProcedure);
    platform.AddFile(
        "sid\\\xC9"
        "aXY.txt",
        kProcedure);
    // The listing gives \xC9 (É) first.
    const std::string report = Check(platform).report;
    // Compares "found" with `folding`: the line must be there when the platform folds the letter
    // and must be missing when it does not. The region file then bears the spelling listed first,
    // \xC9.
    EXPECT_EQ(report.find("sid\\\xE9"
                          "aBC.txt:1: info: [\xE9"
                          "aBC_SIDS] with 1 procedure and 1 "
                          "point goes into Sid_Star\\XAV_sid_star_\xC9"
                          "a.dat\n") != std::string::npos,
              folding)
        << report;
    // The two keys are shown as \xE9a and \xC9a, since Quoted escapes bytes from 128 up, while the
    // paths keep the raw bytes so that the files can be found.
    EXPECT_EQ(report.find("sid\\\xE9"
                          "aBC.txt:1: warning: region key \"\\xE9a\" differs from "
                          "\"\\xC9a\" of sid\\\xC9"
                          "aXY.txt only in letter case; both go into "
                          "Sid_Star\\XAV_sid_star_\xC9"
                          "a.dat\n") != std::string::npos,
              folding)
        << report;
  }
}

}  // namespace
}  // namespace sidstar
