/*
 * Pins the exact bytes that the text primitives give at their edges: positions outside the text,
 * negative or oversized counts, a missing separator, embedded NULs and the largest numbers. The
 * larger tests run a table or a range of inputs through one function and print the input that
 * fails. The padded writer is compared with std::to_string widened by PadLeft, so those checks
 * also lean on PadLeft, which has its own test.
 */
#include "text/text.h"

#include <gtest/gtest.h>

#include <string>

namespace sidstar {
namespace {

using namespace std::string_literals;

struct CopyCase {
  std::string text;
  int32_t start;
  int32_t count;
  std::string expected;
};

TEST(TextCopyTest, ClampsPositionsAndCountsLikeTheFormatRequires) {
  // The rows with INT32_MIN and INT32_MAX would catch a start and count added in 32 bits, where
  // the sum can overflow.
  const CopyCase cases[] = {
      {"", 1, 5, ""},
      {"", -3, 2, ""},
      {"ABCDE", 0, 2, "AB"},
      {"ABCDE", -3, 2, "AB"},
      {"ABCDE", 5, 1, "E"},
      {"ABCDE", 6, 1, ""},
      {"ABCDE", 4, 100, "DE"},
      {"ABCDE", 2, 0, ""},
      {"ABCDE", 2, -1, ""},
      {"ABCDE", 1, 5, "ABCDE"},
      {"ABCDE", INT32_MIN, INT32_MAX, "ABCDE"},
      {"ABCDE", INT32_MAX, INT32_MAX, ""},
      {"ABCDE", 3, INT32_MAX, "CDE"},
      {"A\0B"s, 2, 2, "\0B"s},
  };
  for (const CopyCase& c : cases) {
    EXPECT_EQ(TextCopy(c.text, c.start, c.count), c.expected)
        << '"' << c.text << "\" " << c.start << ' ' << c.count;
  }
}

TEST(TextCopyTest, MissingSeparatorLeavesRemainderWhole) {
  const std::string text(120, 'x');
  const int32_t p = TextPos("|", text);
  EXPECT_EQ(p, 0);
  // With p at 0 the count is -1, which gives empty. The start below is then 1, so the piece after
  // the missing separator begins at the first byte and is cut only by its count of 100.
  EXPECT_EQ(TextCopy(text, 1, p - 1), "");
  EXPECT_EQ(TextCopy(text, p + 1, 100), std::string(100, 'x'));
}

TEST(TextPosTest, FindsFirstOccurrenceOrZero) {
  EXPECT_EQ(TextPos("|", "|abc"), 1);
  EXPECT_EQ(TextPos("|", "ab|c|d"), 3);
  EXPECT_EQ(TextPos("|", ""), 0);
  EXPECT_EQ(TextPos("|", "abc"), 0);
  EXPECT_EQ(TextPos("", "abc"), 0);
  EXPECT_EQ(TextPos("abcd", "abc"), 0);
  // The s suffix keeps the NUL in the text; a plain literal would end there and give an empty
  // text, hence 0.
  EXPECT_EQ(TextPos("|", "\0|"s), 2);
  EXPECT_EQ(TextPos("bc", "abcbc"), 2);
}

TEST(TextEqualityTest, ComparesBytesExactly) {
  EXPECT_NE(std::string_view("p"), "P");
  EXPECT_NE(std::string_view(""), "P");
  EXPECT_NE(std::string_view("PX"), "P");
  EXPECT_NE(std::string_view(""), " ");
  EXPECT_NE(std::string_view("  "), " ");
}

TEST(DecimalTextTest, RendersWithoutPaddingAndBeyondSixteenBits) {
  EXPECT_EQ(DecimalText(0), "0");
  EXPECT_EQ(DecimalText(100), "100");
  EXPECT_EQ(DecimalText(65535), "65535");
  EXPECT_EQ(DecimalText(70000), "70000");
  EXPECT_EQ(DecimalText(UINT64_MAX), "18446744073709551615");
}

TEST(PadLeftTest, WidensButNeverShortens) {
  EXPECT_EQ(PadLeft("7", 3, '0'), "007");
  EXPECT_EQ(PadLeft("7", 2, '0'), "07");
  EXPECT_EQ(PadLeft("42", 3, '0'), "042");
  EXPECT_EQ(PadLeft("42", 2, '0'), "42");
  EXPECT_EQ(PadLeft("1234", 3, '0'), "1234");
  EXPECT_EQ(PadLeft("", 2, '0'), "00");
  EXPECT_EQ(PadLeft("abc", 0, '0'), "abc");
}

// Held to the standard library's rendering: DecimalText itself is written
// by WritePaddedDecimal. Every small number at every small width, where the
// inline path works, and the edges beyond it.
TEST(WritePaddedDecimalTest, WritesTheDecimalDigitsWidenedWithZeros) {
  const auto expected = [](uint64_t value, uint32_t width) {
    return PadLeft(std::to_string(value), width, '0');
  };
  // Running past 999 and past width 3 crosses both limits at which WritePaddedDecimal hands over
  // to WriteAnyPaddedDecimal.
  for (uint64_t value = 0; value <= 1100; ++value) {
    for (uint32_t width = 0; width <= 5; ++width) {
      char out[32];
      const size_t size = WritePaddedDecimal(out, value, width);
      ASSERT_EQ(std::string(out, size), expected(value, width)) << value << " " << width;
    }
  }
  const std::pair<uint64_t, uint32_t> cases[] = {
      {70000, 3}, {UINT64_MAX, 2}, {5, 25}, {123, 25}, {65535, 0}, {1000000, 7}, {UINT64_MAX, 20},
  };
  for (const auto& [value, width] : cases) {
    // Must hold the widest case here, 25 bytes, which is more than the 20 digits of the largest
    // number.
    char out[32];
    const size_t size = WritePaddedDecimal(out, value, width);
    EXPECT_EQ(std::string(out, size), expected(value, width)) << value << " " << width;
  }
}

TEST(FormatCoordinateTest, InsertsPointSixBytesFromTheEnd) {
  // A sign, letter or blank counts as a byte like any digit: "-12345" has six bytes, so nothing is
  // left to go before the point.
  const std::pair<std::string, std::string> cases[] = {
      {"", "."},
      {"1", ".1"},
      {"1234", ".1234"},
      {"ABCD", ".ABCD"},
      {"123456", ".123456"},
      {"-12345", ".-12345"},
      {"-123456", "-.123456"},
      {"1234567", "1.234567"},
      {"-1234567", "-1.234567"},
      {"55972778", "55.972778"},
      {"037414722", "037.414722"},
      {" a\0b  ?"s, " .a\0b  ?"s},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(FormatCoordinate(input), expected) << '"' << input << '"';
  }
}

TEST(FormatCoordinateTest, AppendsAfterExistingText) {
  std::string out = "Lat=[";
  AppendCoordinate(out, "55972778");
  EXPECT_EQ(out, "Lat=[55.972778");
}

}  // namespace
}  // namespace sidstar
