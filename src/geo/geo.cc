#include "geo/geo.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geo/portable_math.h"
#include "text/line_layout.h"
#include "text/text.h"

namespace sidstar {
namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// 10 to the power of kCoordinateFractionDigits.
constexpr double kDegreesScale = 1e6;
static_assert(kCoordinateFractionDigits == 6);
// Whole numbers of up to this many digits are below 2^53: a double holds
// them, and ten times any of them plus a digit, exactly.
constexpr size_t kExactDigits = 15;

double Radians(double degrees) { return degrees / kDegreesPerRadian; }

// The middle value of sorted values; the mean of the two middle ones for an
// even count.
// The median of `values`, which it reorders: only the middle is put in
// place, as a full sort would put it.
double Median(std::vector<double>& values) {
  const size_t n = values.size();
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(n / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (n % 2 == 1) return *middle;
  return (*std::max_element(values.begin(), middle) + *middle) / 2;
}

double SortedMedian(std::span<const double> sorted) {
  const size_t n = sorted.size();
  if (n % 2 == 1) return sorted[n / 2];
  return (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

double NormalisedLongitude(double longitude) {
  while (longitude > 180) longitude -= 360;
  while (longitude < -180) longitude += 360;
  return longitude;
}

// The longitudes as one run without a jump: cut the circle at the widest gap
// between neighbours (the gap across the antimeridian included), so a
// cluster that straddles it comes out as 179, 180, 181 rather than split.
std::vector<double> UnwrappedLongitudes(std::vector<double> longitudes) {
  std::sort(longitudes.begin(), longitudes.end());
  const size_t n = longitudes.size();
  size_t cut = 0;  // the index the run starts at
  double widest = longitudes[0] + 360 - longitudes[n - 1];
  for (size_t i = 1; i < n; ++i) {
    if (longitudes[i] - longitudes[i - 1] > widest) {
      widest = longitudes[i] - longitudes[i - 1];
      cut = i;
    }
  }
  std::rotate(longitudes.begin(), longitudes.begin() + static_cast<std::ptrdiff_t>(cut),
              longitudes.end());
  for (size_t i = n - cut; i < n; ++i) longitudes[i] += 360;
  return longitudes;
}

}  // namespace

std::optional<double> CoordinateDegrees(std::string_view field) {
  const bool negative = field.starts_with(kCoordinateMinus);
  if (negative) field.remove_prefix(1);
  if (field.size() < kCoordinateFractionDigits + 1) return std::nullopt;
  double number = 0;
  if (field.size() <= kExactDigits) {
    // Every step of the sum below is then a whole number a double holds
    // exactly, so summing in integers gives the very same value, sooner.
    uint64_t whole = 0;
    for (const char c : field) {
      const auto digit = static_cast<unsigned>(static_cast<unsigned char>(c) - '0');
      if (digit > 9) return std::nullopt;
      whole = whole * 10 + digit;
    }
    number = static_cast<double>(whole);
  } else {
    for (const char c : field) {
      if (c < '0' || c > '9') return std::nullopt;
      number = number * 10 + (c - '0');
    }
  }
  const double degrees = number / kDegreesScale;
  return negative ? -degrees : degrees;
}

std::optional<GeoPoint> PositionOf(std::string_view latitude_field,
                                   std::string_view longitude_field) {
  const std::optional<double> latitude = CoordinateDegrees(latitude_field);
  const std::optional<double> longitude = CoordinateDegrees(longitude_field);
  if (!latitude || !longitude) return std::nullopt;
  return GeoPoint{*latitude, *longitude};
}

std::string DegreesText(std::string_view field) {
  std::string text;
  AppendDegreesText(text, field);
  return text;
}

void AppendDegreesText(std::string& out, std::string_view field) {
  const bool negative = field.starts_with(kCoordinateMinus);
  if (negative) field.remove_prefix(1);
  std::string_view whole = field.substr(0, field.size() - kCoordinateFractionDigits);
  while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
  // Written in place in one step: coordinates come by the hundred thousand.
  const size_t at = out.size();
  out.resize(at + (negative ? 1 : 0) + whole.size() + 1 + kCoordinateFractionDigits);
  char* next = out.data() + at;
  if (negative) *next++ = '-';
  next = std::copy(whole.begin(), whole.end(), next);
  *next++ = '.';
  std::memcpy(next, field.data() + field.size() - kCoordinateFractionDigits,
              kCoordinateFractionDigits);
}

bool LatitudeInRange(double latitude) { return latitude >= -90 && latitude <= 90; }
bool LongitudeInRange(double longitude) { return longitude >= -180 && longitude <= 180; }

double WrappedLongitudeDelta(double from, double to) { return NormalisedLongitude(to - from); }

double DistanceNm(GeoPoint a, GeoPoint b) {
  return DistanceNm(a, LatitudeCosine(a.latitude), b, LatitudeCosine(b.latitude));
}

double LatitudeCosine(double latitude) { return PortableCosine(Radians(latitude)); }

double DistanceNm(GeoPoint a, double cos_a, GeoPoint b, double cos_b) {
  const double half_lat = Radians(b.latitude - a.latitude) / 2;
  const double half_lon = Radians(b.longitude - a.longitude) / 2;
  const double sin_lat = PortableSine(half_lat);
  const double sin_lon = PortableSine(half_lon);
  const double h = sin_lat * sin_lat + cos_a * cos_b * sin_lon * sin_lon;
  // Rounding can push h a hair past 1 for antipodal points.
  return 2 * kEarthRadiusNm * PortableArcSine(std::sqrt(std::min(1.0, h)));
}

GeoPoint MedianPosition(std::span<const GeoPoint> points) {
  std::vector<double> latitudes;
  std::vector<double> longitudes;
  latitudes.reserve(points.size());
  longitudes.reserve(points.size());
  for (const GeoPoint& point : points) {
    latitudes.push_back(point.latitude);
    longitudes.push_back(point.longitude);
  }
  const std::vector<double> unwrapped = UnwrappedLongitudes(std::move(longitudes));
  return GeoPoint{Median(latitudes), NormalisedLongitude(SortedMedian(unwrapped))};
}

void PositionSample::Add(GeoPoint point) {
  if (added_++ % stride_ != 0) return;
  if (sample_.size() == kMaxSample) {
    // Keep every second sampled point: the sample then holds every
    // (2 * stride)-th point from the start, as if it had been taken so.
    size_t kept = 0;
    for (size_t i = 0; i < sample_.size(); i += 2) sample_[kept++] = sample_[i];
    sample_.resize(kept);
    stride_ *= 2;
    if ((added_ - 1) % stride_ != 0) return;
  }
  sample_.push_back(point);
}

std::optional<GeoPoint> PositionSample::Median() const {
  if (sample_.empty()) return std::nullopt;
  return MedianPosition(sample_);
}

}  // namespace sidstar
