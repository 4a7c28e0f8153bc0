#include "source_file.h"

#include <cstdio>

namespace sidstar::bench {
namespace {

constexpr uint64_t kLineEnd = 2;

// Points lie up to this far north or south and east or west of their
// airport, so within about 120 NM of it, as far as real transitions reach;
// sidstar --check warns of points more than 300 NM from their file's centre.
constexpr int kMaxOffsetMilliNm = 85000;
constexpr int64_t kFullCircle = 360000000;

// The cosine from its series, in plain arithmetic, so every library gives
// the same digits and a seed the same tree.
double Cosine(double radians) {
  double term = 1, sum = 1;
  for (int n = 1; n <= 12; ++n) {
    term *= -radians * radians / ((2 * n - 1) * (2 * n));
    sum += term;
  }
  return sum;
}

// Longitudes past the antimeridian come round from the other side.
int64_t WrappedLongitude(int64_t millionths) {
  if (millionths > kFullCircle / 2) return millionths - kFullCircle;
  if (millionths < -kFullCircle / 2) return millionths + kFullCircle;
  return millionths;
}

uint64_t Digits(uint64_t value) {
  uint64_t digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

// Procedure and point numbers are widened with zeros, never shortened.
uint64_t Widened(uint64_t value, uint64_t width) { return std::max(Digits(value), width); }

std::string Letters(Random& random, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text.push_back(random.Letter());
  return text;
}

// Millionths of a degree without a decimal point, whole degrees widened to
// `degree_digits`: 55972778, -33945000, 037414722.
std::string Coordinate(int64_t millionths, int degree_digits) {
  char text[32];
  const int64_t magnitude = millionths < 0 ? -millionths : millionths;
  std::snprintf(text, sizeof text, "%s%0*lld%06lld", millionths < 0 ? "-" : "", degree_digits,
                static_cast<long long>(magnitude / 1000000),
                static_cast<long long>(magnitude % 1000000));
  return text;
}

std::string Runway(Random& random) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", random.Between(1, 36));
  std::string runway = text;
  if (random.Percent(30)) runway.push_back("LRC"[random.Between(0, 2)]);
  return runway;
}

class FileBuilder {
 public:
  FileBuilder(Random& random, Kind kind, std::string_view airport_key, Place place,
              FixPlaces& fixes)
      : random_(random),
        fixes_(fixes),
        kind_(kind),
        key_size_(airport_key.size()),
        place_(place),
        // A degree of longitude is shorter by the cosine of the latitude.
        east_scale_(1 / Cosine(static_cast<double>(place.latitude) / 1e6 * 0.017453292519943295)) {}

  SourceFile Build() {
    const int procedures = random_.Between(4, 40);
    // Block header and count line.
    bytes_ = 1 + key_size_ + (kind_ == Kind::kSid ? 6 : 7) + kLineEnd;
    bytes_ += 6 + Digits(procedures) + kLineEnd;
    for (int number = 0; number < procedures; ++number) Procedure(number);
    return {std::move(content_), bytes_};
  }

 private:
  void Procedure(uint64_t number) {
    const std::string id = Letters(random_, random_.Between(3, 4)) +
                           static_cast<char>('1' + random_.Between(0, 8)) + random_.Letter();
    const std::string runway = Runway(random_);
    content_ += "P|" + id + "|" + runway + "|" + (random_.Percent(50) ? "RNAV" : "") + "\r\n";
    const uint64_t section_word = kind_ == Kind::kSid ? 5 : 6;
    bytes_ += 1 + key_size_ + section_word + Widened(number, 3) + 1 + kLineEnd;
    bytes_ += 3 + id.size() + kLineEnd + 4 + runway.size() + kLineEnd;
    const int points = random_.Between(3, 16);
    uint64_t usable = 0;
    for (int i = 0; i < points; ++i) usable += Point(usable);
  }

  // Writes one point line; returns 1 when the conversion makes an entry of it.
  uint64_t Point(uint64_t number) {
    const bool blank = random_.Percent(5);
    const std::string name = blank ? " " : Letters(random_, random_.Percent(80) ? 5 : 3);
    const int64_t north = random_.Between(-kMaxOffsetMilliNm, kMaxOffsetMilliNm);
    const int64_t east = random_.Between(-kMaxOffsetMilliNm, kMaxOffsetMilliNm);
    // A thousandth of a NM is 1000 / 60 millionths of a degree of latitude.
    const auto east_millionths =
        static_cast<int64_t>(static_cast<double>(east) * 50 / 3 * east_scale_);
    // The offsets are drawn either way, so the random stream stays the same.
    const auto& [latitude, longitude] =
        fixes_
            .try_emplace(name, Coordinate(place_.latitude + north * 50 / 3, 2),
                         Coordinate(WrappedLongitude(place_.longitude + east_millionths), 3))
            .first->second;
    content_ += "S|" + name + "|" + latitude + "|" + longitude + "|\r\n";
    if (blank) return 0;
    // Point00=Name=[name] Lat=[lat] Lon=[lon], each coordinate gaining a ".".
    bytes_ += 5 + Widened(number, 2) + 7 + name.size() + 7 + latitude.size() + 1 + 7 +
              longitude.size() + 1 + 1 + kLineEnd;
    return 1;
  }

  Random& random_;
  FixPlaces& fixes_;
  Kind kind_;
  uint64_t key_size_;
  Place place_;
  double east_scale_;
  std::string content_;
  uint64_t bytes_ = 0;
};

}  // namespace

SourceFile MakeSourceFile(Random& random, Kind kind, std::string_view airport_key, Place place,
                          FixPlaces& fixes) {
  return FileBuilder(random, kind, airport_key, place, fixes).Build();
}

}  // namespace sidstar::bench
