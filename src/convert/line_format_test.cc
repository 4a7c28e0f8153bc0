#include "convert/line_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/text.h"

namespace sidstar {
namespace {

using namespace std::string_literals;

// The cutting rules as the text primitives state them, to hold the reduced
// forms in line_format.h to.
std::string_view WindowByPrimitives(std::string_view line) {
  return TextCopy(line, 3, kFieldWindow);
}
Field CutByPrimitives(std::string_view& remainder) {
  const int32_t p = TextPos("|", remainder);
  const std::string_view text = TextCopy(remainder, 1, p - 1);
  remainder = TextCopy(remainder, p + 1, kFieldWindow);
  return Field{text, p != 0};
}

// Lines of every length up to past the window, of bytes that matter to the
// cutting (separators, the kind bytes, NUL), from a fixed generator.
TEST(LineFormatTest, CutsEveryLineAsTheTextPrimitivesDo) {
  const std::string alphabet("PS|a \0p|x"s);
  uint64_t state = 12345;
  for (int round = 0; round < 20000; ++round) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    const size_t size = (state >> 33) % 140;
    std::string line;
    for (size_t i = 0; i < size; ++i) {
      state = state * 6364136223846793005u + 1442695040888963407u;
      line.push_back(alphabet[(state >> 40) % alphabet.size()]);
    }
    const std::string_view first = TextCopy(line, 1, 1);
    const LineKind expected_kind = first == "P"   ? LineKind::kHeader
                                   : first == "S" ? LineKind::kPoint
                                                  : LineKind::kOther;
    EXPECT_EQ(KindOfLine(line), expected_kind) << line;
    std::string_view remainder = FieldWindow(line);
    std::string_view expected_remainder = WindowByPrimitives(line);
    EXPECT_EQ(remainder, expected_remainder);
    char marked[BlockBits::kWidth] = {};
    const std::string_view prefix = std::string_view(line).substr(0, BlockBits::kWidth);
    std::copy(prefix.begin(), prefix.end(), marked);
    const BlockBits marks = BlockBits::Of(marked, prefix.size(), '|');
    MarkedFields marked_fields(prefix, {marks, 0});
    for (int field = 0; field < 4; ++field) {
      const Field cut = CutField(remainder);
      const Field expected = CutByPrimitives(expected_remainder);
      EXPECT_EQ(cut.text, expected.text) << line;
      EXPECT_EQ(cut.separated, expected.separated) << line;
      EXPECT_EQ(remainder, expected_remainder) << line;
      EXPECT_EQ(marked_fields.Next(), expected.text) << line;
    }
  }
}

// A remainder longer than the window is cut back to it, as TextCopy does.
TEST(LineFormatTest, RemainderLongerThanTheWindowIsCutBack) {
  const std::string long_remainder = "ab|" + std::string(150, 'c');
  std::string_view view = long_remainder;
  EXPECT_EQ(CutField(view).text, "ab");
  EXPECT_EQ(view, std::string(kFieldWindow, 'c'));
}

}  // namespace
}  // namespace sidstar
