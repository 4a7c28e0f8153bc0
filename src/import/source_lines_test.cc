// The one writer of source lines and its measure of them, which every reader
// of the import relies on to keep each line within what a run reads.
#include "import/source_lines.h"

#include <gtest/gtest.h>

#include "text/line_layout.h"

namespace sidstar {
namespace {

TEST(SourceLinesTest, WritesEachHeaderWithItsPointsAndCountsThem) {
  const std::vector<ModelLine> lines = {
      {"A1.T", "08L", {{"CEW", "30826175", "-086679144"}, {"GSO", "36045694", "-079976372"}}},
      {"A1.T", "08R", {}},
  };
  const SourceText text = SourceTextOf(lines);
  EXPECT_EQ(text.text,
            "P|A1.T|08L|\r\nS|CEW|30826175|-086679144|\r\nS|GSO|36045694|-079976372|\r\n"
            "P|A1.T|08R|\r\n");
  EXPECT_EQ(text.lines, 4u);
  EXPECT_EQ(text.points, 2u);
  EXPECT_EQ(SourceTextOf({}).text, "");
}

// Measured as written, so a line refused is exactly one that a run would
// not read in full.
TEST(SourceLinesTest, MeasuresALineAsItIsWrittenAndRefusesOnlyPastTheWindow) {
  for (const size_t name : {size_t{0}, size_t{80}, size_t{81}, size_t{5000}}) {
    const ModelPoint point{std::string(name, 'N'), "01000000", "001000000"};
    const std::string written = SourceTextOf({{"A", "1", {point}}}).text;
    const uint64_t length = written.size() - std::string("P|A|1|\r\n\r\n").size();
    EXPECT_EQ(PointLineLength(point), length) << name;
    EXPECT_EQ(PointLineTooLong(point).empty(), length <= kLineWindow) << name;

    const std::string id(name, 'I');
    const uint64_t header = SourceTextOf({{id, "08L", {}}}).text.size() - 2;
    EXPECT_EQ(HeaderLineLength(id, "08L"), header) << name;
    EXPECT_EQ(HeaderLineTooLong(id, "08L").empty(), header <= kLineWindow) << name;
  }
  EXPECT_EQ(PointLineTooLong({std::string(81, 'N'), "01000000", "001000000"}),
            "the point line \"S|" + std::string(81, 'N') +
                "|01000000|001000000|\" would be 103 bytes; a source line holds 102");
}

}  // namespace
}  // namespace sidstar
