// The program itself on ARINC 424: the real excerpt imported under the
// FAA's own file name, checked, converted and compared; a file of each kind
// of bad input refused with its line, leaving nothing behind. POSIX, on
// real temporary folders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/posix/child_process.h"
#include "testing/posix/sidstar_program.h"
#include "testing/real_folder.h"
#include "testing/scoped_working_folder.h"

namespace sidstar::test_support {
namespace {

const std::string kExcerpt = SIDSTAR_SOURCE_DIR "/src/import/testdata/arinc424/";

void ExpectSameTree(const std::string& made, const std::string& expected) {
  EXPECT_EQ(ListTree(made), ListTree(expected));
  for (const std::string& path : ListTree(expected)) {
    if (path.ends_with('/')) continue;
    EXPECT_EQ(ReadFile(made + "/" + path), ReadFile(expected + path)) << path;
  }
}

TEST(Arinc424EndToEndTest, TheRealExcerptImportsChecksAndConverts) {
  ScopedWorkingFolder folder;
  WriteFile("FAACIFP18", *ReadFile(kExcerpt + "kjfk-excerpt.txt"));
  const ProgramResult imported = Sidstar({"--import", "FAACIFP18", "cycle"});
  ASSERT_EQ(imported.exit_status, 0) << imported.err;
  EXPECT_EQ(imported.err, "");
  EXPECT_EQ(imported.out,
            "imported into cycle\nrecords read: 204\ntailored records ignored: 0\nairports: 3\n"
            "source files written: 5 (sid 3, star 2)\nSID lines: 48\nSTAR lines: 78\n"
            "points: 87\nairports left out: 1 (50F)\nroutes ignored: 0\n"
            "approaches ignored: 6\n");
  ExpectSameTree("cycle", kExcerpt + "kjfk-tree/");
  const ProgramResult check = SidstarIn("cycle", "--check");
  EXPECT_EQ(check.exit_status, 0) << check.out;
  EXPECT_EQ(check.out.find(": warning:"), std::string::npos) << check.out;
  const ProgramResult run = SidstarIn("cycle", "");
  ASSERT_EQ(run.exit_status, 0) << run.err;
  ExpectSameTree("cycle/Sid_Star", kExcerpt + "kjfk-sid-star/");
}

// One good record of the excerpt, to build bad files around.
std::string FirstRecord() {
  const std::string excerpt = *ReadFile(kExcerpt + "kjfk-excerpt.txt");
  return excerpt.substr(0, excerpt.find('\n'));
}

TEST(Arinc424EndToEndTest, BadInputIsRefusedWithItsLineAndNothingWritten) {
  const std::string record = FirstRecord();
  struct Case {
    std::string name, content, said;
  };
  const std::vector<Case> cases = {
      {"bom", "\xEF\xBB\xBF" + record + "\n",
       "bom:1: the record begins with a UTF-8 byte order mark; records hold printable ASCII only"},
      {"nul", record + "\n" + std::string(132, '\0') + "\n",
       "nul:2: column 1 holds the byte 0x00, not a printable ASCII character"},
      {"short", record + "\n" + record.substr(0, 80) + "\n",
       "short:2: the record is 80 characters long; ARINC 424 records are 132"},
      {"cr-only", record + "\r" + record + "\r",
       "cr-only:1: a carriage return at column 133 that no line feed follows (records end at a "
       "line feed)"},
      // A gigabyte without a line feed (sparse: its bytes are zeros) is
      // refused at its first record, which is all that is read of it.
      {"huge", "", "huge:1: column 1 holds the byte 0x00, not a printable ASCII character"},
      {"empty", "", "empty: holds no SID or STAR leg of an airport the import takes"},
  };
  for (const Case& c : cases) {
    ScopedWorkingFolder folder;
    WriteFile(c.name, c.content);
    if (c.name == "huge") {
      ASSERT_EQ(RunProgram("truncate", {"-s", "1G", "huge"}).exit_status, 0);
    }
    const std::vector<std::string> before = ListTree(".");
    const ProgramResult result = Sidstar({"--import", c.name, "out"});
    EXPECT_EQ(result.exit_status, 1) << c.name;
    EXPECT_EQ(result.out, "") << c.name;
    EXPECT_EQ(result.err, c.said + "\nimport refused: 1 problem in 1 file read; out was not made\n")
        << c.name;
    EXPECT_EQ(ListTree("."), before) << c.name;
  }
}

}  // namespace
}  // namespace sidstar::test_support
