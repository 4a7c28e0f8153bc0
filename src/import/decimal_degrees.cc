/*
 * Converts decimal text to a whole number of millionths by handling it as a string of digits.
 * ToMillionths takes off blanks and sign, joins the whole part to a fraction cut or filled to
 * kFractionDigits, rounds by the first digit cut off, and only then sets the width and the sign.
 */
#include "import/decimal_degrees.h"

namespace sidstar {
namespace {

// The digits of a coordinate field after its decimal point.
constexpr size_t kFractionDigits = kCoordinateFractionDigits;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view WithoutBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// True for an empty run, which lets "5." and ".5" through; ToMillionths turns down the case where
// both parts are empty. A second '.' lands in the fraction and fails here.
bool AllDigits(std::string_view text) {
  for (const char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// Adds one to a run of decimal digits, growing it by a digit on a carry out.
void Increment(std::string& digits) {
  // Goes from the last digit while there is a carry: 1299 becomes 1300, and 999 becomes 1000.
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::optional<Millionths> ToMillionths(std::string_view text, size_t digits) {
  text = WithoutBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!AllDigits(whole) || !AllDigits(fraction)) return std::nullopt;

  // "42.1234565" gives 42123456 and the cut digit 5 raises it to 42123457; "42.5" is filled up to
  // 42500000.
  std::string value(whole);
  value.append(fraction.substr(0, kFractionDigits));
  value.append(kFractionDigits - std::min(fraction.size(), kFractionDigits), '0');
  // The first digit cut off decides alone: 5 and above is at least half.
  if (fraction.size() > kFractionDigits && fraction[kFractionDigits] >= '5') Increment(value);

  Millionths result;
  // The digits cut off count too: "0.0000001" gives a field of zeros, yet `zero` stays false.
  result.zero = value.find_first_not_of('0') == std::string::npos &&
                (fraction.size() <= kFractionDigits ||
                 fraction.substr(kFractionDigits).find_first_not_of('0') == std::string::npos);
  const size_t significant = value.find_first_not_of('0');
  value.erase(0, significant == std::string::npos ? value.size() : significant);
  // Zeros in front are dropped above and put back here to the width asked for: 86679144 at 9
  // digits becomes 086679144. A longer value is not cut.
  if (value.size() < digits) value.insert(0, digits - value.size(), '0');
  // Comes after the filling, so the sign is not counted in the width. `significant` is taken from
  // the rounded value, so "-0.0000001" gets no minus.
  if (negative && significant != std::string::npos) value.insert(0, 1, kCoordinateMinus);
  result.field = std::move(value);
  return result;
}

}  // namespace sidstar
