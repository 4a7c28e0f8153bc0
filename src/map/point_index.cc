/*
 * Finds the nearest point by sorting points into cubes of space instead of measuring them all. The
 * constructor files each index under the cube CellOf gives and sorts the list; Nearest searches
 * the 27 cubes around a position and lets DistanceNm decide.
 */
#include "map/point_index.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geo/portable_math.h"

namespace sidstar {
namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

// The floor of 1e-9 keeps the cell size above zero for a reach of 0, since CellOf divides by it.
PointIndex::PointIndex(const std::vector<MapPoint>& points, double reach_nm)
    : points_(points),
      reach_nm_(reach_nm),
      // Two points within the reach along the globe are closer still through
      // it, so they lie in the same cell or in neighbouring ones; the margin
      // covers rounding.
      cell_size_(std::max(reach_nm, 1e-9) / kEarthRadiusNm * 1.01) {
  by_cell_.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    by_cell_.emplace_back(CellOf(points[i].position), static_cast<uint32_t>(i));
  }
  std::sort(by_cell_.begin(), by_cell_.end());
}

PointIndex::Cell PointIndex::CellOf(GeoPoint point) const {
  const double latitude = Radians(point.latitude);
  const double longitude = Radians(point.longitude);
  const auto cell = [&](double coordinate) {
    return static_cast<int64_t>(std::floor(coordinate / cell_size_));
  };
  // In space, longitudes 180 and -180 meet, and at a pole x and y shrink to about 0 whatever the
  // longitude.
  const double cos_latitude = PortableCosine(latitude);
  return Cell{cell(cos_latitude * PortableCosine(longitude)),
              cell(cos_latitude * PortableSine(longitude)), cell(PortableSine(latitude))};
}

std::optional<size_t> PointIndex::Nearest(GeoPoint where) const {
  const Cell centre = CellOf(where);
  std::optional<size_t> best;
  double best_nm = reach_nm_;
  for (int64_t dx = -1; dx <= 1; ++dx) {
    for (int64_t dy = -1; dy <= 1; ++dy) {
      for (int64_t dz = -1; dz <= 1; ++dz) {
        const Cell cell{centre.x + dx, centre.y + dy, centre.z + dz};
        // Index 0 sorts first within a cell, so this lands on the cell's first entry.
        auto it = std::lower_bound(by_cell_.begin(), by_cell_.end(), std::pair(cell, uint32_t{0}));
        for (; it != by_cell_.end() && it->first == cell; ++it) {
          const size_t i = it->second;
          const double nm = DistanceNm(where, points_[i].position);
          if (nm > reach_nm_) continue;
          // Cells are not visited in index order, so ties compare indices: of 3 and 8 equally
          // near, 8 wins in either order.
          if (!best || nm < best_nm || (nm == best_nm && i > *best)) {
            best = i;
            best_nm = nm;
          }
        }
      }
    }
  }
  return best;
}

}  // namespace sidstar
