// The procedure level of the diff, held case by case through its text.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "diff/diff_text.h"
#include "platform/exit_status.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

using Files = std::map<std::string, std::string>;

// One row of the table: two small trees and the full text their diff must give, so a wrong order,
// count or place fails the case just as a wrong change does.
struct ProcedureCase {
  // Streamed into the failure message, as the rows have no other label.
  const char* what;
  // Path to content. The backslash parts the directory, sid or star, from the file name, and the
  // directory decides whether the text speaks of a SID or a STAR.
  Files old_files;
  Files new_files;
  // Counts in a head must add up on both sides: ZIM3 has three old lines, kept 1, changed 1 and
  // removed 1, and ZIM4 three new ones, kept 1, changed 1 and added 1.
  std::string expected;  // the whole text, summary included
};

// Runs the diff from file maps to text, so the cases hold the reading, matching and writing
// together. The exit status comes back through `status`, leaving the return value for the text.
std::string ProcedureText(const Files& old_files, const Files& new_files, int& status) {
  // Two separate platforms, so the same path can stand in both trees with different content.
  MemoryPlatform old_tree, new_tree;
  for (const auto& [path, content] : old_files) old_tree.AddFile(path, content);
  for (const auto& [path, content] : new_files) new_tree.AddFile(path, content);
  std::ostringstream out, err;
  // No airport key is given, so every airport with a change is written, and the procedure level is
  // chosen so that heads and details appear.
  status = WriteDiffText(old_tree, new_tree, std::nullopt, DiffLevel::kProcedures, out, err);
  // Checked here for all callers. EXPECT does not stop the function, so the text is still returned
  // and compared.
  EXPECT_EQ(err.str(), "");
  return out.str();
}

const ProcedureCase kCases[] = {
    {"a name on both sides with one line of other points is changed; kept lines get no line",
     {{"sid\\KAAT.txt", "P|A1.X|01|\r\nS|X|1|2|\r\nP|A1.Y|01|\r\nS|Y|1|2|\r\n"}},
     {{"sid\\KAAT.txt", "P|A1.X|01|\r\nS|X|1|2|\r\nP|A1.Y|01|\r\nS|Y|1|3|\r\n"}},
     "KAAT\n"
     "  changed SID \"A1\": kept 1, changed 1 (old sid\\KAAT.txt:1, new sid\\KAAT.txt:1)\n"
     "    changed \"A1.Y\" runway \"01\": moved \"Y\" (old sid\\KAAT.txt:3, new sid\\KAAT.txt:3)\n"
     "1 airport changed: 1 procedure (1 changed, 0 renumbered, 0 removed, 0 added), 0 points "
     "moved\n"},
    {"renumbered with kept, changed, added and removed lines, matched by transition and runway",
     {{"sid\\KAAT.txt",
       "P|ZIM3.16|16|\r\nS|X|1|2|\r\nP|ZIM3.25|25|\r\nS|X|1|2|\r\nP|ZIM3.34B|34L|\r\nS|Q|1|2|"
       "\r\n"}},
     {{"sid\\KAAT.txt",
       "P|ZIM4.16|16|\r\nS|X|1|2|\r\nP|ZIM4.25|25|\r\nS|W|1|2|\r\nS|X|1|2|\r\n"
       "P|ZIM4.34L|34L|\r\nS|Z|1|2|\r\n"}},
     "KAAT\n"
     "  renumbered SID \"ZIM3\" -> \"ZIM4\": kept 1, changed 1, added 1, removed 1"
     " (old sid\\KAAT.txt:1, new sid\\KAAT.txt:1)\n"
     "    changed \"ZIM4.25\" runway \"25\": inserted \"W\" (old sid\\KAAT.txt:3, new "
     "sid\\KAAT.txt:3)\n"
     "    added \"ZIM4.34L\" runway \"34L\" (new sid\\KAAT.txt:6)\n"
     "    removed \"ZIM3.34B\" runway \"34L\" (old sid\\KAAT.txt:5)\n"
     "1 airport changed: 1 procedure (0 changed, 1 renumbered, 0 removed, 0 added), 0 points "
     "moved\n"},
    {"runway renamed: same transition and points, each old line in order with the first new "
     "one; other points are no rename",
     {{"star\\KAAT.txt",
       "P|MAJ4|ALL|\r\nS|X|1|2|\r\nP|MAJ4.A|17L|\r\nS|A|1|2|\r\nP|MAJ4.A|17R|\r\nS|A|1|2|\r\n"
       "P|MAJ4.B|17L|\r\nS|B|1|2|\r\n"}},
     {{"star\\KAAT.txt",
       "P|MAJ4|ALL|\r\nS|X|1|2|\r\nP|MAJ4.A|18L|\r\nS|A|1|2|\r\nP|MAJ4.A|18R|\r\nS|A|1|2|\r\n"
       "P|MAJ4.B|18L|\r\nS|C|1|2|\r\n"}},
     "KAAT\n"
     "  changed STAR \"MAJ4\": kept 1, added 1, removed 1, runway renamed 2"
     " (old star\\KAAT.txt:1, new star\\KAAT.txt:1)\n"
     "    added \"MAJ4.B\" runway \"18L\" (new star\\KAAT.txt:7)\n"
     "    removed \"MAJ4.B\" runway \"17L\" (old star\\KAAT.txt:7)\n"
     "    runway renamed \"MAJ4.A\" runway \"17L\" -> \"18L\" (old star\\KAAT.txt:3, new "
     "star\\KAAT.txt:3)\n"
     "    runway renamed \"MAJ4.A\" runway \"17R\" -> \"18R\" (old star\\KAAT.txt:5, new "
     "star\\KAAT.txt:5)\n"
     "1 airport changed: 1 procedure (1 changed, 0 renumbered, 0 removed, 0 added), 0 points "
     "moved\n"},
    {"two procedures of one shape renumbered in order of first appearance; a name on both "
     "sides pairs with itself first",
     {{"sid\\KAAT.txt",
       "P|AEX3.A|01|\r\nS|X|1|2|\r\nP|AEX5|01|\r\nS|Y|1|2|\r\nP|AEX3.B|01|\r\nS|X|1|2|\r\n"
       "P|BND2|01|\r\nP|BND3|01|\r\n"}},
     {{"sid\\KAAT.txt",
       "P|AEX4.A|01|\r\nS|X|1|2|\r\nP|AEX4.B|01|\r\nS|X|1|2|\r\nP|AEX6|01|\r\nS|Y|1|2|\r\n"
       "P|BND3|01|\r\nP|BND4|01|\r\n"}},
     "KAAT\n"
     "  renumbered SID \"AEX3\" -> \"AEX4\": kept 2 (old sid\\KAAT.txt:1, new sid\\KAAT.txt:1)\n"
     "  renumbered SID \"AEX5\" -> \"AEX6\": kept 1 (old sid\\KAAT.txt:3, new sid\\KAAT.txt:5)\n"
     "  renumbered SID \"BND2\" -> \"BND4\": kept 1 (old sid\\KAAT.txt:7, new sid\\KAAT.txt:8)\n"
     "1 airport changed: 3 procedures (0 changed, 3 renumbered, 0 removed, 0 added), 0 points "
     "moved\n"},
    {"a name without a '.' is the whole Id with an empty transition; added and removed "
     "procedures count their lines; SIDs before STARs",
     {{"sid\\KAAT.txt", "P|A1|01|\r\nS|X|1|2|\r\nP|A1.T|01|\r\nS|X|1|2|\r\nP|GONE1.X|01|\r\n"},
      {"star\\KAAT.txt", "P|OLD1|ALL|\r\nP|OLD1.P|ALL|\r\n"}},
     {{"sid\\KAAT.txt", "P|A1|01|\r\nS|Y|1|2|\r\nP|A1.T|01|\r\nS|X|1|2|\r\n"},
      {"star\\KAAT.txt", "P|NEWB.Q|ALL|\r\n"}},
     "KAAT\n"
     "  changed SID \"A1\": kept 1, changed 1 (old sid\\KAAT.txt:1, new sid\\KAAT.txt:1)\n"
     "    changed \"A1\" runway \"01\": inserted \"Y\", removed \"X\" (old sid\\KAAT.txt:1, new "
     "sid\\KAAT.txt:1)\n"
     "  removed SID \"GONE1\": 1 runway or transition (old sid\\KAAT.txt:5)\n"
     "  removed STAR \"OLD1\": 2 runways and transitions (old star\\KAAT.txt:1)\n"
     "  added STAR \"NEWB\": 1 runway or transition (new star\\KAAT.txt:1)\n"
     "1 airport changed: 4 procedures (1 changed, 0 renumbered, 2 removed, 1 added), 0 points "
     "moved\n"},
    {"duplicate lines: the k-th occurrence of a transition and runway meets the k-th",
     {{"sid\\KAAT.txt", "P|D1.X|01|\r\nS|A|1|2|\r\nP|D1.X|01|\r\nS|B|1|2|\r\n"}},
     {{"sid\\KAAT.txt", "P|D1.X|01|\r\nS|A|1|2|\r\nP|D1.X|01|\r\nS|C|1|2|\r\nP|D1.X|01|\r\n"}},
     "KAAT\n"
     "  changed SID \"D1\": kept 1, changed 1, added 1 (old sid\\KAAT.txt:1, new "
     "sid\\KAAT.txt:1)\n"
     "    changed \"D1.X\" runway \"01\": inserted \"C\", removed \"B\" (old sid\\KAAT.txt:3, new "
     "sid\\KAAT.txt:3)\n"
     "    added \"D1.X\" runway \"01\" (new sid\\KAAT.txt:5)\n"
     "1 airport changed: 1 procedure (1 changed, 0 renumbered, 0 removed, 0 added), 0 points "
     "moved\n"},
    {"letter case: airport keys fold, all files of a key together; Ids do not fold",
     {{"sid\\kaat.txt", "P|R1|01|\r\nS|X|1|2|\r\n"}, {"sid\\KAAT2.txt", "P|a1|01|\r\n"}},
     {{"sid\\KAAT.txt", "P|R1|01|\r\nS|X|1|2|\r\nP|A1|01|\r\n"}},
     "KAAT\n"
     "  removed SID \"a1\": 1 runway or transition (old sid\\KAAT2.txt:1)\n"
     "  added SID \"A1\": 1 runway or transition (new sid\\KAAT.txt:3)\n"
     "1 airport changed: 2 procedures (0 changed, 0 renumbered, 1 removed, 1 added), 0 points "
     "moved\n"},
    {"a same-name pair whose lines are all kept is no change, in whatever order they stand; "
     "a moved point alone lists its airport",
     {{"sid\\KAAT.txt", "P|K1.A|01|\r\nS|X|1|2|\r\nP|K1.B|01|\r\nS|Y|1|2|\r\n"},
      {"star\\KAAT.txt", "P|S1|ALL|\r\nS|M|41000000|-120000000|\r\n"},
      {"star\\KAAT2.txt", "P|S2|ALL|\r\nS|M|41000000|-120000000|\r\n"}},
     {{"sid\\KAAT.txt", "P|K1.B|01|\r\nS|Y|1|2|\r\nP|K1.A|01|\r\nS|X|1|2|\r\n"},
      {"star\\KAAT.txt", "P|S1|ALL|\r\nS|M|41100000|-120000000|\r\n"},
      {"star\\KAAT2.txt", "P|S2|ALL|\r\nS|M|41000000|-120000000|\r\n"}},
     "KAAT\n"
     "  changed STAR \"S1\": changed 1 (old star\\KAAT.txt:1, new star\\KAAT.txt:1)\n"
     "    changed \"S1\" runway \"ALL\": moved \"M\" (old star\\KAAT.txt:1, new star\\KAAT.txt:1)\n"
     "  moved point \"M\": 6.00 NM (old star\\KAAT.txt:2, new star\\KAAT.txt:2)\n"
     "1 airport changed: 1 procedure (1 changed, 0 renumbered, 0 removed, 0 added), 1 point "
     "moved\n"},
};

// Goes through the whole table. In the duplicate case D1.X on runway 01 stands twice in the old
// tree and three times in the new: the first two meet and are kept, the second two meet and differ
// in B against C, and the third new one is added.
TEST(ProcedureLevelTest, Definitions) {
  for (const ProcedureCase& c : kCases) {
    // Neither of the two statuses compared against in these tests, so a status that was never set
    // cannot pass.
    int status = -1;
    EXPECT_EQ(ProcedureText(c.old_files, c.new_files, status), c.expected) << c.what;
    // Every row of the table holds some change, so the failure status is right for all of them; a
    // row without one belongs in a test of its own, like the one below.
    EXPECT_EQ(status, kExitFailure) << c.what;
  }
}

// The summary line is written even when nothing differs, with zero counts and plural nouns, and no
// airport heading comes before it.
TEST(ProcedureLevelTest, NoChangeIsStatusZero) {
  // One map serves as both trees, so no difference can come from the data.
  const Files same = {{"sid\\KAAT.txt", "P|A1.X|01|\r\nS|X|1|2|\r\n"}};
  int status = -1;
  EXPECT_EQ(ProcedureText(same, same, status),
            "0 airports changed: 0 procedures (0 changed, 0 renumbered, 0 removed, 0 added), 0 "
            "points moved\n");
  EXPECT_EQ(status, kExitSuccess);
}

}  // namespace
}  // namespace sidstar
