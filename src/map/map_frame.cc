#include "map/map_frame.h"

#include <algorithm>
#include <cmath>

namespace sidstar {
namespace {

// The largest power of ten at most `value`, which is positive, found by exact
// comparisons: floor(log10) and pow would hang on the last bits of the system's
// math library near a power of ten. Each power is the correctly rounded one:
// those up to 1e22 are exact, and 1 / 10^n rounds once.
double PowerOfTenAtMost(double value) {
  double power = 1;
  for (int n = 0; n < 22 && power * 10 <= value; ++n) power *= 10;
  double divisor = 1;
  for (int n = 0; n < 22 && power > value; ++n) {
    divisor *= 10;
    power = 1 / divisor;
  }
  return power;
}

}  // namespace

void Extent::Add(Offset offset) {
  if (empty_) {
    low_ = high_ = offset;
    empty_ = false;
    return;
  }
  low_ = {std::min(low_.east, offset.east), std::min(low_.north, offset.north)};
  high_ = {std::max(high_.east, offset.east), std::max(high_.north, offset.north)};
}

MapFrame::MapFrame(GeoPoint centre, const Extent& extent, double size, double margin)
    : centre_(centre), size_(size), edge_(margin / 2) {
  double span = kMinSpanNm;
  if (!extent.Empty()) {
    span = 2 * std::max({span / 2, -extent.Low().east, extent.High().east, -extent.Low().north,
                         extent.High().north});
  }
  scale_ = (size - 2 * margin) / span;
}

Pixel MapFrame::Place(GeoPoint point) const {
  const Offset offset = ProjectNm(centre_, point);
  return Pixel{size_ / 2 + offset.east * scale_, size_ / 2 - offset.north * scale_};
}

Pixel MapFrame::PlaceOnMap(GeoPoint point) const {
  return PlaceOffsetOnMap(ProjectNm(centre_, point));
}

Pixel MapFrame::PlaceOffsetOnMap(Offset offset) const {
  const Pixel pixel{size_ / 2 + offset.east * scale_, size_ / 2 - offset.north * scale_};
  const double middle = size_ / 2;
  const double reach = middle - edge_;
  const double dx = pixel.x - middle;
  const double dy = pixel.y - middle;
  const double farthest = std::max(std::abs(dx), std::abs(dy));
  if (farthest <= reach) return pixel;
  // Along the line from the middle, so the point keeps its direction.
  return Pixel{middle + dx * reach / farthest, middle + dy * reach / farthest};
}

double ScaleBarNm(double longest_nm) {
  const double power = PowerOfTenAtMost(longest_nm);
  for (const double step : {5.0, 2.0, 1.0}) {
    if (step * power <= longest_nm) return step * power;
  }
  return power;
}

}  // namespace sidstar
