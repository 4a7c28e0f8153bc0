// End-to-end runs of the built binary in temporary working folders.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "testing/posix/child_process.h"
#include "testing/real_folder.h"
#include "testing/scoped_working_folder.h"

namespace sidstar {
namespace {

using namespace test_support;

// Each test gets a fixture object of its own and with it a fresh working folder, so the relative
// paths in the tests and in the program they start mean the same place, and no test sees what
// another left.
class MainTest : public ::testing::Test {
 protected:
  // Without arguments this is a plain run, which empties and re-creates Sid_Star in the current
  // folder.
  ProgramResult Sidstar(const std::vector<std::string>& arguments = {}) {
    return RunProgram(SIDSTAR_BINARY, arguments);
  }
  ScopedWorkingFolder folder_;
};

// Beside Sid_Star only the lock file, which blocks no later run.
TEST_F(MainTest, WithoutSourcesLeavesAnEmptySidStarQuietly) {
  const ProgramResult result = Sidstar();
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  // The lock file stays behind after the run. It is listed first because '.' sorts before '/'.
  EXPECT_EQ(ListTree("."), (std::vector<std::string>{"Sid_Star.lock", "Sid_Star/"}));
  // The second run meets the lock file and the Sid_Star folder of the first and must succeed all
  // the same.
  EXPECT_EQ(Sidstar().exit_status, 0);
}

// With a file in its place the output folder cannot be made, so the run stops after its notice and
// before the first pass. The source file is there to give the run something it could have
// converted.
TEST_F(MainTest, FileNamedSidStarIsReportedAndLeftAlone) {
  WriteFile("Sid_Star", "keep me");
  MakeFolders("sid");
  WriteFile("sid/ABCD.txt", "P|A|1|\r\n");
  const ProgramResult result = Sidstar();
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "Could NOT create Sid_Star\n");
  // Emptying the output folder comes before creating it in a run, so this also shows that the
  // purge did not take the file for something to delete.
  EXPECT_EQ(ReadFile("Sid_Star"), "keep me");
}

TEST_F(MainTest, FailureNoticeGoesToStandardErrorWithStatusOne) {
  // A folder whose name matches sid\*.txt is listed as a source but cannot be read as one. The
  // failure passes out of the conversion pass unchanged and becomes a single notice with status 1.
  MakeFolders("sid/ABCD.txt");
  const ProgramResult result = Sidstar();
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.err, "File access denied\n");
}

// The trailing slash matters, since fixture names are appended directly: the tree "warnings" lies
// beside its expected output "warnings.report".
const std::string kCheckFixtures = SIDSTAR_SOURCE_DIR "/src/check/testdata/";

// What a run leaves behind, its status and what it says.
using RunOutcome = std::tuple<std::map<std::string, std::string>, int, std::string, std::string>;

// A normal run on a fresh copy of a fixture tree, optionally after --check.
RunOutcome RunOnFixture(const std::string& fixture, bool check_first) {
  // Gives each call a folder of its own, so that two outcomes can be compared without one run
  // seeing the other's files. The returned tuple is complete before this object is destroyed, so
  // the tree is still there when it is read.
  ScopedWorkingFolder folder;
  CopyTree(kCheckFixtures + fixture, ".");
  // The status is ignored on purpose: on the fixture "warnings" the check ends with 1, and only
  // its effect on the following run matters here.
  if (check_first) RunProgram(SIDSTAR_BINARY, {"--check"});
  const ProgramResult run = RunProgram(SIDSTAR_BINARY, {});
  return {ReadTree("."), run.exit_status, run.out, run.err};
}

TEST_F(MainTest, CheckReportsOnTheSourcesAndChangesNothing) {
  const struct {
    const char* fixture;
    int status;
  } cases[] = {{"warnings", 1}, {"clean", 0}};
  for (const auto& c : cases) {
    ScopedWorkingFolder folder;
    CopyTree(kCheckFixtures + c.fixture, ".");
    // A plain run would empty this folder, so the stale file shows that --check does not touch the
    // output.
    MakeFolders("Sid_Star");
    WriteFile("Sid_Star/stale.dat", "left alone");
    const std::map<std::string, std::string> before = ReadTree(".");
    const ProgramResult check = Sidstar({"--check"});
    EXPECT_EQ(check.exit_status, c.status) << c.fixture;
    EXPECT_EQ(check.out, ReadFile(kCheckFixtures + c.fixture + ".report")) << c.fixture;
    EXPECT_EQ(check.err, "") << c.fixture;
    // Covers names and contents of the whole tree, so a lock file left by the check would fail it
    // too.
    EXPECT_EQ(ReadTree("."), before) << c.fixture;
  }
}

TEST_F(MainTest, CheckOfOneAirportReportsItsFilesOnly) {
  CopyTree(kCheckFixtures + std::string("warnings"), ".");
  const std::map<std::string, std::string> before = ReadTree(".");
  // The key is given in lower case while the file is GEOS.txt, which also tests that letter case
  // is ignored.
  const ProgramResult geos = Sidstar({"--check", "geos"});
  EXPECT_EQ(geos.exit_status, 1);
  // The expected findings are taken from the full report, so the report of one airport has to
  // repeat the very same lines in the same order.
  std::string expected;
  std::istringstream report(*ReadFile(kCheckFixtures + "warnings.report"));
  for (std::string line; std::getline(report, line);) {
    // rfind with position 0 can match at the start only, so this is a prefix test. getline drops
    // the newline, which is put back here.
    if (line.rfind("sid\\GEOS.txt:", 0) == 0) expected += line + "\n";
  }
  // The summaries cannot be taken from the full report, because they count the files of this
  // airport alone. The STAR pass is still reported, with zeros.
  expected +=
      "SID pass: 1 file, 1 procedure, 6 points, 3 warnings\n"
      "STAR pass: 0 files, 0 procedures, 0 points, 0 warnings\n";
  EXPECT_EQ(geos.out, expected);
  EXPECT_EQ(geos.err, "");
  // An airport without warnings gives 0 although other files of the same tree have some, so the
  // status follows the key.
  const ProgramResult clean = Sidstar({"--check", "BLNK"});
  EXPECT_EQ(clean.exit_status, 0);
  EXPECT_EQ(clean.err, "");
  // An unknown key shares status 1 with warnings; what tells them apart is the message and the
  // empty standard output.
  const ProgramResult unknown = Sidstar({"--check", "QQQQ"});
  EXPECT_EQ(unknown.exit_status, 1);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "no source file has the airport key \"QQQQ\"\n");
  EXPECT_EQ(ReadTree("."), before);
}

// --format=text is the report as it always was; every format takes KEY on
// either side of it and ends with the same status.
TEST_F(MainTest, CheckFormatsTakeAKeyOnEitherSide) {
  CopyTree(kCheckFixtures + std::string("warnings"), ".");
  const ProgramResult text = Sidstar({"--check", "--format=text"});
  EXPECT_EQ(text.exit_status, 1);
  EXPECT_EQ(text.out, ReadFile(kCheckFixtures + "warnings.report"));
  // The loop variable is a std::string, made from each literal, so that it fits into the argument
  // lists below.
  for (const std::string format : {"--format=json", "--format=sarif"}) {
    const ProgramResult before = Sidstar({"--check", format, "geos"});
    const ProgramResult after = Sidstar({"--check", "geos", format});
    EXPECT_EQ(before.exit_status, 1) << format;
    EXPECT_EQ(before.err, "") << format;
    EXPECT_EQ(before.out, after.out) << format;
    // The quoted text is left open at its end, so that any key beginning with "rule" in either
    // format satisfies it.
    EXPECT_NE(before.out.find("\"rule"), std::string::npos) << format;
    EXPECT_EQ(before.out.find("BLNK"), std::string::npos) << format;
    const ProgramResult clean = Sidstar({"--check", format, "BLNK"});
    EXPECT_EQ(clean.exit_status, 0) << format;
    const ProgramResult unknown = Sidstar({"--check", "QQQQ", format});
    EXPECT_EQ(unknown.exit_status, 1) << format;
    // Not even an empty JSON or SARIF document may appear, since a script could take it for a
    // check without findings.
    EXPECT_EQ(unknown.out, "") << format;
    EXPECT_EQ(unknown.err, "no source file has the airport key \"QQQQ\"\n") << format;
  }
}

TEST_F(MainTest, RunAfterCheckGivesWhatARunAloneGives) {
  for (const char* fixture : {"warnings", "clean"}) {
    // Compares the files left behind, the status and both output streams at once, so a check that
    // left a trace or changed the run's notices would show.
    EXPECT_EQ(RunOnFixture(fixture, true), RunOnFixture(fixture, false)) << fixture;
  }
}

TEST_F(MainTest, MapAndGeoJsonWriteToStandardOutputOnly) {
  CopyTree(SIDSTAR_SOURCE_DIR "/examples/demo/sid", "sid");
  CopyTree(SIDSTAR_SOURCE_DIR "/examples/demo/star", "star");
  const std::map<std::string, std::string> before = ReadTree(".");
  // Expected wherever UUEE is among the airports written, hence for --geojson without a key too,
  // but not for EDDF alone. The path has the file's own letter case although the map is asked for
  // as uuee.
  const std::string left_out =
      "sid\\UUEE.txt: 1 point left out, whose coordinates are not an optional minus sign and 7 "
      "digits or lie off the globe (first at line 6; sidstar --check tells more)\n";
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string starts;
    std::string err;
  } cases[] = {
      {{"--map", "uuee"}, 0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", left_out},
      {{"--geojson"}, 0, "{\"type\":\"FeatureCollection\",\"features\":[\n", left_out},
      {{"--geojson", "EDDF"}, 0, "{\"type\":\"FeatureCollection\",\"features\":[\n", ""},
      {{"--map", "ZZZZ"}, 1, "", "no SID or STAR source file has the airport key \"ZZZZ\"\n"},
      {{"--geojson", "ZZZZ"}, 1, "", "no SID or STAR source file has the airport key \"ZZZZ\"\n"},
  };
  for (const auto& c : cases) {
    const ProgramResult result = Sidstar(c.arguments);
    EXPECT_EQ(result.exit_status, c.status) << c.arguments[0];
    EXPECT_TRUE(result.out.starts_with(c.starts)) << c.arguments[0];
    // Every string starts with the empty string, so the line above proves nothing for the failing
    // cases. This one makes an empty starts demand an empty output.
    EXPECT_EQ(result.out.empty(), c.starts.empty()) << c.arguments[0];
    EXPECT_EQ(result.err, c.err) << c.arguments[0];
  }
  EXPECT_EQ(ReadTree("."), before);
}

TEST_F(MainTest, HelpVersionAndBadArgumentsTouchNothing) {
  MakeFolders("Sid_Star");
  // Bad arguments that fell through to a plain run would delete this file.
  WriteFile("Sid_Star/keep.dat", "x");
  const ProgramResult help = Sidstar({"--help"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_NE(help.out.find("Sid_Star"), std::string::npos);
  EXPECT_NE(help.out.find("--check"), std::string::npos);
  // Users have the installed documents, not the source tree.
  EXPECT_EQ(help.out.find("docs/"), std::string::npos);
  EXPECT_EQ(help.out.find(SIDSTAR_SOURCE_DIR), std::string::npos);
  EXPECT_EQ(help.err, "");
  const ProgramResult version = Sidstar({"--version"});
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.out.rfind("sidstar ", 0), 0u);
  // The first list is spelled out as a vector so that the compiler can deduce the type of the
  // whole braced list. The cases cover unknown and wrongly cased modes, an empty argument, missing
  // and surplus arguments, and a format that is unknown, empty, repeated or separated from its
  // option.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--bogus"},
                                              {"-h"},
                                              {"--help", "x"},
                                              {""},
                                              {"--check", "ABCD", "x"},
                                              {"--check", "--format=xml"},
                                              {"--check", "--format="},
                                              {"--check", "--format=JSON", "ABCD"},
                                              {"--check", "--format=json", "--format=json"},
                                              {"--check", "--format=json", "ABCD", "x"},
                                              {"--check", "--format", "json"},
                                              {"--map"},
                                              {"--map", "ABCD", "x"},
                                              {"--geojson", "ABCD", "x"},
                                              {"--MAP", "ABCD"},
                                              {"--CHECK"},
                                              {"--diff"},
                                              {"--diff", "old", "ABCD", "x"},
                                              {"--diff", "old", "--geojson", "ABCD", "x"},
                                              {"--diff", "old", "--lines", "ABCD", "x"},
                                              {"--import"},
                                              {"--import", "xml"},
                                              {"--import", "xml", "out", "x"}}) {
    const ProgramResult result = Sidstar(bad);
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "usage: sidstar [--check [--format=F] [KEY] | --map KEY [--diff OLD] |\n"
              "               --geojson [KEY] | --diff OLD [--lines | --geojson] [KEY] |\n"
              "               --report DIR [--diff OLD] | --import SOURCE DIR |\n"
              "               --help | --version]\n");
  }
  // No lock file is listed either, so none of these calls got as far as a run.
  EXPECT_EQ(ListTree("."), (std::vector<std::string>{"Sid_Star/", "Sid_Star/keep.dat"}));
}

// Bad arguments get the help's first paragraph, as a message begins.
TEST_F(MainTest, UsageIsTheHelpsFirstParagraph) {
  const std::string help = Sidstar({"--help"}).out;
  const std::string usage = Sidstar({"--bogus"}).err;
  // Asserted, not just expected, because substr(1) below would throw on an empty string.
  ASSERT_TRUE(usage.starts_with("usage: sidstar ["));
  // The usage ends with one newline, and the one added here is the blank line after the paragraph.
  // A usage cut too early would therefore fail as well as one that runs on.
  EXPECT_EQ("U" + usage.substr(1) + "\n", help.substr(0, usage.size() + 1));
}

// DIR may lie outside the working directory, given as the shell gives it;
// a parent that is not there is named, and nothing is written.
// Output that could not be written is a failure that says why, in words,
// except to a reader that has gone.
TEST_F(MainTest, StandardOutputThatCannotBeWrittenIsSaid) {
  CopyTree(SIDSTAR_SOURCE_DIR "/examples/demo/sid", "sid");
  CopyTree(SIDSTAR_SOURCE_DIR "/examples/demo/star", "star");
  RunOptions to_full_disk;
  // The shell receives the program as $0 and its arguments as "$@". Writes to /dev/full fail as on
  // a full disk, and exec makes the exit status that of the program itself.
  to_full_disk.prefix = {"sh", "-c", "exec \"$0\" \"$@\" >/dev/full"};
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--geojson", "EDDF"}, {"--map", "EDDF"}, {"--check"}}) {
    const ProgramResult result = RunProgram(SIDSTAR_BINARY, arguments, to_full_disk);
    EXPECT_EQ(result.exit_status, 1) << arguments[0];
    // The message is what counts for --check, where status 1 could also come from warnings. Only
    // the end is compared, which leaves room for other notices before it.
    EXPECT_TRUE(result.err.ends_with("standard output could not be written (disk full)\n"))
        << arguments[0] << ": " << result.err;
  }
}

TEST_F(MainTest, ReportGoesWhereverDirNamesAFolder) {
  MakeFolders("tree/sid");
  WriteFile("tree/sid/ABCD.txt", "P|A1|06|\r\nS|ALPHA|55972778|037414722|\r\n");
  MakeFolders("elsewhere");
  // Absolute and with a slash at the end, as shell completion would leave it.
  const std::string absolute = folder_.Path() + "/elsewhere/site/";
  RunOptions in_tree;
  // The program is started inside tree, where its sources are, so the relative DIR is resolved
  // from there and leads to a sibling folder.
  in_tree.prefix = {"sh", "-c", "cd tree && exec \"$0\" \"$@\""};
  for (const std::string& dir : {std::string("../elsewhere/near"), absolute}) {
    const ProgramResult result = RunProgram(SIDSTAR_BINARY, {"--report", dir}, in_tree);
    EXPECT_EQ(result.exit_status, 0) << dir << ": " << result.err;
  }
  // The two sites are made from the same tree, so it is enough to look for the index in one and
  // the airport's page in the other.
  EXPECT_TRUE(ReadFile("elsewhere/near/index.html"));
  EXPECT_TRUE(ReadFile("elsewhere/site/ABCD.html"));
  const ProgramResult missing = Sidstar({"--report", "no/such/site"});
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_EQ(missing.err,
            "no/such/site: cannot be made a report folder (a folder on the way is missing or the "
            "name is not valid); nothing written\n");
  // The first missing parent must not have been created on the way to the refusal.
  EXPECT_FALSE(Exists("no"));
}

}  // namespace
}  // namespace sidstar
