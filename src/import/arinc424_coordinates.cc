#include "import/arinc424_coordinates.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace sidstar {
namespace {

constexpr int64_t kHundredthsPerDegree = 360000;

// The number of the digits of `text`, or -1 when one is no digit.
int64_t Digits(std::string_view text) {
  int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// One coordinate: a hemisphere letter, `degree_digits` digits of degrees,
// then minutes, seconds and hundredths of two digits each, as millionths.
std::optional<int32_t> Millionths(std::string_view field, size_t degree_digits, char positive,
                                  char negative, int64_t most_degrees) {
  const char hemisphere = field[0];
  if (hemisphere != positive && hemisphere != negative) return std::nullopt;
  const int64_t degrees = Digits(field.substr(1, degree_digits));
  const int64_t minutes = Digits(field.substr(1 + degree_digits, 2));
  const int64_t seconds = Digits(field.substr(3 + degree_digits, 2));
  const int64_t hundredths = Digits(field.substr(5 + degree_digits, 2));
  if (degrees < 0 || minutes < 0 || seconds < 0 || hundredths < 0) return std::nullopt;
  if (minutes >= 60 || seconds >= 60) return std::nullopt;
  const int64_t total =
      degrees * kHundredthsPerDegree + minutes * 6000 + seconds * 100 + hundredths;
  if (total > most_degrees * kHundredthsPerDegree) return std::nullopt;
  // 25/9 leaves a remainder of 0 to 8 ninths: adding 4 rounds 5 and above up.
  const auto rounded = static_cast<int32_t>((total * 25 + 4) / 9);
  return hemisphere == negative ? -rounded : rounded;
}

// Made in a buffer and copied once: every point of every line is made here.
std::string Field(int32_t millionths, size_t digits) {
  char number[12];
  const uint32_t magnitude =
      millionths < 0 ? 0u - static_cast<uint32_t>(millionths) : static_cast<uint32_t>(millionths);
  const char* end = std::to_chars(number, std::end(number), magnitude).ptr;
  const size_t size = static_cast<size_t>(end - number);
  char text[24];
  char* at = text;
  if (millionths < 0) *at++ = '-';
  for (size_t zeros = size; zeros < digits; ++zeros) *at++ = '0';
  at = std::copy(static_cast<const char*>(number), end, at);
  return std::string(text, at);
}

}  // namespace

std::optional<Arinc424Position> Arinc424PositionOf(std::string_view latitude,
                                                   std::string_view longitude) {
  if (latitude.size() != 9 || longitude.size() != 10) return std::nullopt;
  const std::optional<int32_t> north = Millionths(latitude, 2, 'N', 'S', 90);
  const std::optional<int32_t> east = Millionths(longitude, 3, 'E', 'W', 180);
  if (!north || !east) return std::nullopt;
  return Arinc424Position{*north, *east};
}

std::string LatitudeField(int32_t millionths) { return Field(millionths, 8); }

std::string LongitudeField(int32_t millionths) { return Field(millionths, 9); }

}  // namespace sidstar
