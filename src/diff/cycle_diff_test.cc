/*
 * Runs the line-level comparison over pairs of small in-memory source trees and checks the printed
 * report, the exit status and the error text as whole strings, so wording and order count as much
 * as content. A table of cases supplies both trees and the expected text; a helper builds the
 * trees, runs the report and checks that neither tree was touched beyond listing and reading.
 * Separate tests cover the choice of one airport, a read that fails and the digit pattern behind
 * renumbering. Trees are built afresh for each comparison, so no state passes from one to the
 * next.
 */
#include "diff/cycle_diff.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "diff/diff_text.h"
#include "diff/procedure_match.h"
#include "platform/errors.h"
#include "platform/exit_status.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

using Files = std::map<std::string, std::string>;

// One comparison. An empty `expected` stands for two trees without a difference, and the test
// derives the exit status it wants from that.
struct DiffCase {
  const char* what;
  Files old_files;
  Files new_files;
  std::string expected;  // the lines before the summary
  std::string summary;
};

// Returns the printed report and hands back the status and error text through the references. Both
// are overwritten on each call, so a caller may reuse its variables. Without a key all airports
// are compared. An exception from the comparison passes through, and the checks on the trees are
// then skipped.
std::string DiffText(const Files& old_files, const Files& new_files,
                     std::optional<std::string_view> key, int& status, std::string& err) {
  MemoryPlatform old_tree, new_tree;
  // The map yields its files sorted by path, so the order in which a case writes them down does
  // not reach the tree.
  for (const auto& [path, content] : old_files) old_tree.AddFile(path, content);
  for (const auto& [path, content] : new_files) new_tree.AddFile(path, content);
  std::ostringstream out, errors;
  // The expected strings are in the line-level format; the procedure level groups lines under
  // heads and ends in a different summary.
  status = WriteDiffText(old_tree, new_tree, key, DiffLevel::kLines, out, errors);
  err = errors.str();
  // A comparison may only look. These checks do not end the function, so the caller still gets the
  // report to compare when one of them fails.
  EXPECT_TRUE(CallsBesidesListingAndReading(old_tree).empty());
  EXPECT_TRUE(CallsBesidesListingAndReading(new_tree).empty());
  return out.str();
}

// The summary is printed even when nothing differs, with each count at zero, and zero airports
// take the plural.
constexpr const char* kNoChange =
    "0 airports changed: 0 changed, 0 renumbered, 0 removed, 0 added, 0 moved";

// Coordinates count millionths of a degree, and one minute of latitude is about 1 NM. Y going from
// 41000000 to 41100000 is 0.1 degree, hence 6.00 NM. NEAR's first placement, in the SID, shifts by
// 100, about 0.006 NM: its text changes but no moved point is reported, and its larger shift in
// the STAR does not count. FAR shifts by 200, about 0.012 NM, which reaches kMovedNm and prints as
// 0.01. With two old A1 lines, the first meets the only new one although the second has its
// points: occurrence decides, not content.
const DiffCase kCases[] = {
    {"a tree against itself",
     {{"sid\\KAAT.txt", "P|A1|01|\r\nS|X|41000000|-120000000|\r\n"},
      {"star\\KAAT.txt", "P|S1|ALL|\r\nS|Y|41000000|-120000000|\r\n"}},
     {{"sid\\KAAT.txt", "P|A1|01|\r\nS|X|41000000|-120000000|\r\n"},
      {"star\\KAAT.txt", "P|S1|ALL|\r\nS|Y|41000000|-120000000|\r\n"}},
     "",
     kNoChange},
    {"points inserted, removed and moved",
     {{"sid\\KAAT.txt",
       "P|A1|01|\r\nS|X|41000000|-120000000|\r\nS|GONE|41000000|-120000000|\r\n"
       "S|Y|41000000|-120000000|\r\n"}},
     {{"sid\\KAAT.txt",
       "\r\nP|A1|01|\r\nS|NEW|41000000|-120000000|\r\nS|X|41000000|-120000000|\r\n"
       "S|Y|41100000|-120000000|\r\n"}},
     "KAAT\n"
     "  changed SID \"A1\" runway \"01\": inserted \"NEW\", removed \"GONE\", moved \"Y\""
     " (old sid\\KAAT.txt:1, new sid\\KAAT.txt:2)\n"
     "  moved point \"Y\": 6.00 NM (old sid\\KAAT.txt:4, new sid\\KAAT.txt:5)\n",
     "1 airport changed: 1 changed, 0 renumbered, 0 removed, 0 added, 1 moved"},
    {"renumbered in order, with the same and with other points; another runway is no renumbering",
     {{"sid\\KAAT.txt",
       "P|AEX3|01|\r\nS|X|1|2|\r\nP|AEX5|01|\r\nS|X|1|2|\r\nP|BND6.15B|15|\r\nS|Y|1|2|\r\n"
       "P|Q1|01|\r\n"}},
     {{"sid\\KAAT.txt",
       "P|AEX4|01|\r\nS|X|1|2|\r\nP|AEX6|01|\r\nS|Z|1|2|\r\nP|BND7.15B|15|\r\nS|Y|1|2|\r\n"
       "P|Q2|02|\r\n"}},
     "KAAT\n"
     "  renumbered SID \"AEX3\" -> \"AEX4\" runway \"01\": same points"
     " (old sid\\KAAT.txt:1, new sid\\KAAT.txt:1)\n"
     "  renumbered SID \"AEX5\" -> \"AEX6\" runway \"01\": inserted \"Z\", removed \"X\""
     " (old sid\\KAAT.txt:3, new sid\\KAAT.txt:3)\n"
     "  renumbered SID \"BND6.15B\" -> \"BND7.15B\" runway \"15\": same points"
     " (old sid\\KAAT.txt:5, new sid\\KAAT.txt:5)\n"
     "  removed SID \"Q1\" runway \"01\" (old sid\\KAAT.txt:7)\n"
     "  added SID \"Q2\" runway \"02\" (new sid\\KAAT.txt:7)\n",
     "1 airport changed: 0 changed, 3 renumbered, 1 removed, 1 added, 0 moved"},
    {"renumbered lines of one digit pattern on several runways: each old one in order takes "
     "the first unpaired new one of its runway",
     {{"sid\\KAAT.txt", "P|AEX3|01|\r\nP|AEX5|02|\r\nP|AEX7|01|\r\nP|AEX9|02|\r\n"}},
     {{"sid\\KAAT.txt", "P|AEX8|01|\r\nP|AEX4|02|\r\nP|AEX6|01|\r\n"}},
     "KAAT\n"
     "  renumbered SID \"AEX3\" -> \"AEX8\" runway \"01\": same points"
     " (old sid\\KAAT.txt:1, new sid\\KAAT.txt:1)\n"
     "  renumbered SID \"AEX5\" -> \"AEX4\" runway \"02\": same points"
     " (old sid\\KAAT.txt:2, new sid\\KAAT.txt:2)\n"
     "  renumbered SID \"AEX7\" -> \"AEX6\" runway \"01\": same points"
     " (old sid\\KAAT.txt:3, new sid\\KAAT.txt:3)\n"
     "  removed SID \"AEX9\" runway \"02\" (old sid\\KAAT.txt:4)\n",
     "1 airport changed: 0 changed, 3 renumbered, 1 removed, 0 added, 0 moved"},
    {"the k-th occurrence of an identity meets the k-th, kinds apart",
     {{"sid\\KAAT.txt", "P|A1|01|\r\nS|X|1|2|\r\nP|A1|01|\r\nS|Y|1|2|\r\n"},
      {"star\\KAAT.txt", "P|A1|01|\r\nS|X|1|2|\r\n"}},
     {{"sid\\KAAT.txt", "P|A1|01|\r\nS|Y|1|2|\r\n"}},
     "KAAT\n"
     "  changed SID \"A1\" runway \"01\": inserted \"Y\", removed \"X\""
     " (old sid\\KAAT.txt:1, new sid\\KAAT.txt:1)\n"
     "  removed SID \"A1\" runway \"01\" (old sid\\KAAT.txt:3)\n"
     "  removed STAR \"A1\" runway \"01\" (old star\\KAAT.txt:1)\n",
     "1 airport changed: 1 changed, 0 renumbered, 2 removed, 0 added, 0 moved"},
    {"the same points in another order",
     {{"sid\\KAAT.txt", "P|A1|01|\r\nS|X|1|2|\r\nS|Y|1|2|\r\n"}},
     {{"sid\\KAAT.txt", "P|A1|01|\r\nS|Y|1|2|\r\nS|X|1|2|\r\n"}},
     "KAAT\n"
     "  changed SID \"A1\" runway \"01\": points reordered or repeated"
     " (old sid\\KAAT.txt:1, new sid\\KAAT.txt:1)\n",
     "1 airport changed: 1 changed, 0 renumbered, 0 removed, 0 added, 0 moved"},
    {"a point named with one blank, lines before the first header, CR-only line ends, byte 26 "
     "and letter case of keys read as a run reads them",
     {{"sid\\kaat.txt", "S|EARLY|1|2|\rP|A1|01|\rS| |5|5|\rS|X|1|2|\r"},
      {"star\\Kaat.txt", "P|S1|ALL|\r\nS|Y|1|2|\r\n"}},
     {{"sid\\KAAT.txt", "P|A1|01|\r\nS|X|1|2|\r\n\x1AP|A2|01|\r\n"},
      {"star\\kaAT.txt", "P|S1|ALL|\r\nS|Y|1|2|"}},
     "",
     kNoChange},
    {"all files of one key and kind taken together in run order",
     {{"sid\\KAAT.txt", "P|A1|01|\r\nS|X|1|2|\r\n"}, {"sid\\KAAT2.txt", "P|A2|01|\r\n"}},
     {{"sid\\kaat.txt", "P|A1|01|\r\nS|X|1|2|\r\nP|A2|01|\r\n"}},
     "",
     kNoChange},
    {"moved: first placement per name per airport, both kinds, 0.01 NM or more",
     {{"sid\\KAAT.txt", "P|A1|01|\r\nS|NEAR|41000000|-120000000|\r\n"},
      {"star\\KAAT.txt",
       "P|S1|ALL|\r\nS|NEAR|45000000|-120000000|\r\nS|FAR|41000000|-120000000|\r\n"},
      {"star\\KBBB.txt", "P|S1|ALL|\r\nS|OFF|1|2|\r\n"}},
     {{"star\\KAAT.txt",
       "P|S1|ALL|\r\nS|NEAR|41000100|-120000000|\r\nS|FAR|41000200|-120000000|\r\n"},
      {"sid\\KAAT.txt", "P|A1|01|\r\nS|NEAR|41000100|-120000000|\r\n"},
      {"star\\KBBB.txt", "P|S1|ALL|\r\nS|OFF|3|4|\r\n"}},
     "KAAT\n"
     "  changed SID \"A1\" runway \"01\": moved \"NEAR\" (old sid\\KAAT.txt:1, new "
     "sid\\KAAT.txt:1)\n"
     "  changed STAR \"S1\" runway \"ALL\": moved \"NEAR\" \"FAR\""
     " (old star\\KAAT.txt:1, new star\\KAAT.txt:1)\n"
     "  moved point \"FAR\": 0.01 NM (old star\\KAAT.txt:3, new star\\KAAT.txt:3)\n"
     "KBBB\n"
     "  changed STAR \"S1\" runway \"ALL\": moved \"OFF\" (old star\\KBBB.txt:1, new "
     "star\\KBBB.txt:1)\n",
     "2 airports changed: 3 changed, 0 renumbered, 0 removed, 0 added, 1 moved"},
};

TEST(CycleDiffTest, EveryKindOfChange) {
  for (const DiffCase& c : kCases) {
    // The start value is neither of the two exit statuses, so a status that was not set would show
    // up below.
    int status = -1;
    std::string err;
    const std::string out = DiffText(c.old_files, c.new_files, std::nullopt, status, err);
    EXPECT_EQ(out, c.expected + c.summary + "\n") << c.what;
    // Any reported difference makes the run end in failure, so a script can tell equal trees from
    // differing ones without reading the text.
    EXPECT_EQ(status, c.expected.empty() ? kExitSuccess : kExitFailure) << c.what;
    EXPECT_EQ(err, "") << c.what;
  }
}

// KAAT differs between these trees as well, so its absence from the output shows that the key
// really limits the report. The key is given in lower case and comes back folded as KBBB.
TEST(CycleDiffTest, OneAirportByItsKeyInAnyCase) {
  const Files old_files = {{"sid\\KAAT.txt", "P|A1|01|\r\n"}, {"sid\\KBBB.txt", "P|B1|01|\r\n"}};
  const Files new_files = {{"sid\\KAAT.txt", "P|A2|02|\r\n"}, {"sid\\KBBB.txt", "P|B2|01|\r\n"}};
  int status = -1;
  std::string err;
  EXPECT_EQ(DiffText(old_files, new_files, "kbbb", status, err),
            "KBBB\n  renumbered SID \"B1\" -> \"B2\" runway \"01\": same points"
            " (old sid\\KBBB.txt:1, new sid\\KBBB.txt:1)\n"
            "1 airport changed: 0 changed, 1 renumbered, 0 removed, 0 added, 0 moved\n");
  EXPECT_EQ(status, kExitFailure);
  // An unknown key leaves the output empty, without even the summary. The status is the same as
  // for trees that differ, so the error text is what tells the two apart.
  EXPECT_EQ(DiffText(old_files, new_files, "KZZZ", status, err), "");
  EXPECT_EQ(status, kExitFailure);
  EXPECT_EQ(err, "no SID or STAR source file in either tree has the airport key \"KZZZ\"\n");
}

// The failure leaves WriteDiffText as an exception instead of a status, so this test calls it
// directly and catches.
TEST(CycleDiffTest, AFileThatCannotBeReadIsNamedWithItsTree) {
  MemoryPlatform old_tree, new_tree;
  old_tree.AddFile("sid\\KAAT.txt", "P|A1|01|\r\n");
  new_tree.AddFile("sid\\KAAT.txt", "P|A1|01|\r\n");
  // Both trees hold the same file and only the old one fails, so the message has to name the right
  // side.
  old_tree.FailOperation(Operation::kRead, 1, kErrorAccessDenied, true);
  std::ostringstream out, err;
  try {
    WriteDiffText(old_tree, new_tree, std::nullopt, DiffLevel::kLines, out, err);
    // The check of the message stands in the handler; without this line a call that throws nothing
    // would let the test pass.
    ADD_FAILURE() << "no failure";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(),
              "sid\\KAAT.txt in the old tree: cannot be read (File access denied)");
  }
}

// The length of a run does not matter: AEX9 and AEX10 both become AEX#, so a number that gains a
// digit still pairs. A dot ends a run, which is why 6.15 gives two placeholders.
TEST(CycleDiffTest, DigitPatternReadsEveryRunOfDigitsAsOne) {
  EXPECT_EQ(DigitPattern("AEX3"), "AEX#");
  EXPECT_EQ(DigitPattern("BNDTO6.15B"), "BNDTO#.#B");
  EXPECT_EQ(DigitPattern("12"), "#");
  EXPECT_EQ(DigitPattern(""), "");
}

}  // namespace
}  // namespace sidstar
