// An airport's points found by position: a finding of the check names where
// its point lies, and its page links it to the dot drawn there, without
// measuring the distance to every point of the airport for every finding.
#ifndef SIDSTAR_MAP_POINT_INDEX_H_
#define SIDSTAR_MAP_POINT_INDEX_H_

#include <compare>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "geo/geo.h"
#include "map/airport_model.h"

namespace sidstar {

class PointIndex {
 public:
  // Indexes `points` (which must outlive the index) for searches within
  // `reach_nm`. Time n log n in the number of points.
  PointIndex(const std::vector<MapPoint>& points, double reach_nm);

  // The point nearest to `where` no farther than the reach, by DistanceNm;
  // of points equally near, the last in the model's order. Time log n, but
  // for points crowded within the reach of each other.
  std::optional<size_t> Nearest(GeoPoint where) const;

 private:
  // A cube of space around the globe's centre, as wide as the reach.
  struct Cell {
    int64_t x;
    int64_t y;
    int64_t z;
    auto operator<=>(const Cell&) const = default;
  };
  Cell CellOf(GeoPoint point) const;

  const std::vector<MapPoint>& points_;
  double reach_nm_;
  double cell_size_;                                // on the unit sphere
  std::vector<std::pair<Cell, uint32_t>> by_cell_;  // sorted
};

}  // namespace sidstar

#endif  // SIDSTAR_MAP_POINT_INDEX_H_
