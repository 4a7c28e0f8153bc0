/*
 * Runs one table of decimal texts through ToMillionths and compares the padded field and the zero
 * flag, or expects no value where the row has a null field.
 */
#include "import/decimal_degrees.h"

#include <gtest/gtest.h>

namespace sidstar {
namespace {

struct Case {
  const char* text;
  // The least number of digits, sign not counted: "-86.679144" with 9 gives "-086679144".
  size_t digits;
  const char* field;  // nullptr: no decimal number
  // Compared only for rows whose field is not null.
  bool zero;
};

TEST(DecimalDegreesTest, RoundsHalvesAwayFromZeroOnTheDigitsThemselves) {
  // A longer result is not cut: "-99.9999999" rounds 99999999 up to 100000000, nine digits where 8
  // were asked for.
  const Case cases[] = {
      {"42.1234565", 8, "42123457", false},  // binary floating point gives 42123456
      {"-42.1234565", 8, "-42123457", false},
      {"42.1234564999999", 8, "42123456", false},
      {"30.826175", 8, "30826175", false},
      {"-86.679144", 9, "-086679144", false},
      {"-94.89992500", 9, "-094899925", false},
      {"  5 ", 8, "05000000", false},
      {"\n\t-0.5\r\n", 9, "-000500000", false},
      {"+1.2", 8, "01200000", false},
      {".5", 8, "00500000", false},
      {"7.", 8, "07000000", false},
      {"0", 8, "00000000", true},
      {"-0.000", 9, "000000000", true},
      {"-0.0000004", 8, "00000000", false},  // rounds to 0: no sign, yet no zero
      {"-0.0000005", 8, "-00000001", false},
      {"0.0000000000000000000001", 8, "00000000", false},
      {"9.9999995", 8, "10000000", false},  // the carry runs through every digit
      {"-99.9999999", 8, "-100000000", false},
      {"123456789012345678901234.5", 9, "123456789012345678901234500000", false},
      {"0042.5", 8, "42500000", false},
      {"", 8, nullptr, false},
      {"-", 8, nullptr, false},
      {".", 8, nullptr, false},
      {"1.2.3", 8, nullptr, false},
      {"1e5", 8, nullptr, false},
      {"1,5", 8, nullptr, false},
      {"--1", 8, nullptr, false},
      {"1 2", 8, nullptr, false},
      {"NaN", 8, nullptr, false},
      {"0x10", 8, nullptr, false},
  };
  for (const Case& c : cases) {
    // Names the row's text in a failure, since all rows share the same expectations.
    SCOPED_TRACE(c.text);
    const std::optional<Millionths> value = ToMillionths(c.text, c.digits);
    if (c.field == nullptr) {
      EXPECT_FALSE(value.has_value());
      continue;
    }
    // Must stop the test here, because the next lines dereference the optional; the rows after it
    // are then not tried.
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->field, c.field);
    EXPECT_EQ(value->zero, c.zero);
  }
}

}  // namespace
}  // namespace sidstar
