#include "convert/marked_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/text.h"

namespace sidstar {
namespace {

using namespace std::string_literals;

// The conversion sorts lines with KindOfLine and cuts them with MarkedFields;
// both are held here to the rules as stated with the text primitives: the
// first byte by TextCopy, the fields by CutField from the FieldWindow. Lines
// of every length up to past the window, of bytes that matter to the cutting
// (separators, the kind bytes, NUL), from a fixed generator.
TEST(MarkedFieldsTest, MarkedCuttingAgreesWithTheTextPrimitives) {
  const std::string alphabet("PS|a \0p|x"s);
  uint64_t state = 12345;
  const auto next = [&] {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return state >> 33;
  };
  for (int round = 0; round < 20000; ++round) {
    std::string line;
    for (size_t size = next() % 140; line.size() < size;) {
      line.push_back(alphabet[next() % alphabet.size()]);
    }
    const std::string_view first = TextCopy(line, 1, 1);
    const LineKind expected_kind = first == "P"   ? LineKind::kHeader
                                   : first == "S" ? LineKind::kPoint
                                                  : LineKind::kOther;
    EXPECT_EQ(KindOfLine(line), expected_kind) << line;
    // The reader keeps the first BlockBits::kWidth bytes of a line, as many as
    // it marks.
    char marked[BlockBits::kWidth] = {};
    const std::string_view prefix = std::string_view(line).substr(0, BlockBits::kWidth);
    std::copy(prefix.begin(), prefix.end(), marked);
    const BlockBits marks = BlockBits::Of(marked, prefix.size(), '|');
    MarkedFields marked_fields(prefix, {marks, 0});
    std::string_view remainder = FieldWindow(line);
    for (int field = 0; field < 4; ++field) {
      EXPECT_EQ(marked_fields.Next(), CutField(remainder).text) << line << " field " << field;
    }
  }
}

}  // namespace
}  // namespace sidstar
