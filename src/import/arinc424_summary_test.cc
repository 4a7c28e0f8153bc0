// The summary of an import of ARINC 424, line by line.
#include "import/arinc424_summary.h"

#include <gtest/gtest.h>

#include <sstream>

namespace sidstar {
namespace {

TEST(Arinc424SummaryTest, TellsWhatWasReadWrittenLeftOutAndIgnored) {
  Arinc424Counts counts;
  counts.records = 397000;
  counts.tailored = 2;
  counts.airports = 129;
  // Twelve keys, two over the limit of kLeftOutKeysShown, so the last two must appear only as "and
  // 2 more". Each is padded with a space that the summary must trim.
  for (const char* key : {"50F ", "1G3 ", "33N ", "39N ", "47N ", "54T ", "6R3 ", "I69 ", "K62 ",
                          "M46 ", "N12 ", "2A9 "}) {
    counts.left_out.emplace_back(key);
  }
  // The line's total is the sum over the types, 3 + 1 = 4.
  counts.ignored_routes = {{'0', 3}, {'T', 1}};
  counts.approaches = 915;
  std::ostringstream out;
  // The files written are given apart, 46 and 104, and the summary must also add them up to 150.
  PrintArinc424Summary(out, "cycle-2603", counts, {46, 104, 176, 312, 609});
  EXPECT_EQ(out.str(),
            "imported into cycle-2603\n"
            "records read: 397000\n"
            "tailored records ignored: 2\n"
            "airports: 129\n"
            "source files written: 150 (sid 46, star 104)\n"
            "SID lines: 176\n"
            "STAR lines: 312\n"
            "points: 609\n"
            "airports left out: 12 (50F, 1G3, 33N, 39N, 47N, 54T, 6R3, I69, K62, M46, and 2 more)\n"
            "routes ignored: 4 (0 3, T 1)\n"
            "approaches ignored: 915\n");
}

TEST(Arinc424SummaryTest, NothingLeftOutOrIgnoredIsACountAlone) {
  std::ostringstream out;
  PrintArinc424Summary(out, "out", Arinc424Counts{}, WrittenCounts{});
  // The line feed straight after each 0 proves that no empty brackets follow, and the one in front
  // ties the match to the start of a line.
  EXPECT_NE(out.str().find("\nairports left out: 0\nroutes ignored: 0\napproaches ignored: 0\n"),
            std::string::npos)
      << out.str();
}

}  // namespace
}  // namespace sidstar
