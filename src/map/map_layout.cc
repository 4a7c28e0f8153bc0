#include "map/map_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <string>

namespace sidstar {
namespace {

// Cells across a grid: on the map's own 800 pixels, 16 pixels each, about a
// short name's width, so a name's box touches a few cells, each holding few
// boxes even where dots crowd round the airport. A zoomed canvas, where the
// crowd stands apart, gets cells as much larger rather than more of them.
constexpr long kCellsAcross = 50;
constexpr double kDotHalf = 4;

// A grid of cells over the map, each listing the boxes that touch it, so a
// name is tested against its neighbours only. The lists are chained through
// one array, so a busy map costs no allocation per box.
class BoxGrid {
 public:
  explicit BoxGrid(double size)
      : cell_px_(size / kCellsAcross), last_in_cell_(static_cast<size_t>(kCells * kCells), kNone) {}

  bool Free(const Box& box) const {
    return EachCell(box, [&](size_t cell) {
      for (uint32_t link = last_in_cell_[cell]; link != kNone; link = links_[link].earlier) {
        if (Overlap(boxes_[links_[link].box], box)) return false;
      }
      return true;
    });
  }

  void Add(const Box& box) {
    const auto i = static_cast<uint32_t>(boxes_.size());
    boxes_.push_back(box);
    EachCell(box, [&](size_t cell) {
      links_.push_back(Link{i, last_in_cell_[cell]});
      last_in_cell_[cell] = static_cast<uint32_t>(links_.size() - 1);
      return true;
    });
  }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;

  // A box in a cell's list, and the link of the box added to it before.
  struct Link {
    uint32_t box;
    uint32_t earlier;
  };

  static bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  }

  long CellIndex(double px) const {
    return std::clamp(static_cast<long>(std::floor(px / cell_px_)), 0L, kCells - 1);
  }

  // Visits the cells `box` touches until `visit` returns false; returns
  // whether it never did.
  template <typename Visit>
  bool EachCell(const Box& box, Visit&& visit) const {
    for (long row = CellIndex(box.top); row <= CellIndex(box.bottom); ++row) {
      for (long col = CellIndex(box.left); col <= CellIndex(box.right); ++col) {
        if (!visit(static_cast<size_t>(row * kCells + col))) return false;
      }
    }
    return true;
  }

  static constexpr long kCells = kCellsAcross + 1;  // the last for the far edge
  double cell_px_;
  std::vector<Box> boxes_;
  std::vector<Link> links_;
  std::vector<uint32_t> last_in_cell_;  // per cell: its last link, or kNone
};

// Every point projected around the centre, once for the extent and the
// pixels both.
std::vector<Offset> Projected(const MapAirport& model, GeoPoint centre) {
  std::vector<Offset> offsets;
  offsets.reserve(model.points.size());
  for (const MapPoint& point : model.points) offsets.push_back(ProjectNm(centre, point.position));
  return offsets;
}

Extent ExtentOf(const MapAirport& model, const std::vector<Offset>& offsets) {
  Extent extent;
  for (size_t i = 0; i < model.points.size(); ++i) {
    if (model.points[i].warning.empty()) extent.Add(offsets[i]);
  }
  return extent;
}

// Busy points first, so the fixes most procedures share keep their names;
// points with a warning before all.
std::vector<size_t> LabelOrder(const MapAirport& model) {
  std::vector<uint32_t> uses(model.points.size(), 0);
  for (const ModelProcedure& procedure : model.procedures) {
    for (const uint32_t i : procedure.points) ++uses[i];
  }
  std::vector<size_t> order(model.points.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const bool warned_a = !model.points[a].warning.empty();
    const bool warned_b = !model.points[b].warning.empty();
    if (warned_a != warned_b) return warned_a;
    return uses[a] > uses[b];
  });
  return order;
}

// The ring labels, the scale bar and the north mark of a layout whose frame,
// centre and ring step are set.
void PlaceMapTexts(double size, MapLayout& layout) {
  const double step_px = layout.ring_step_nm * layout.frame.PixelsPerNm();
  const double reach = std::sqrt(2 * size * size);  // the diagonal; exact rounding
  char text[32];
  // The centre is the map's middle: labels climb from there to the top edge.
  for (size_t n = 1; step_px > 0 && static_cast<double>(n) * step_px < reach && n <= kMaxRings;
       ++n) {
    const double y = layout.centre.y - static_cast<double>(n) * step_px + 11;
    if (!(y > 12)) break;
    std::snprintf(text, sizeof text, "%g NM", static_cast<double>(n) * layout.ring_step_nm);
    layout.ring_labels.push_back(MapText{text, layout.centre.x + 3, y});
  }
  layout.scale_bar_nm = ScaleBarNm(size / 4 / layout.frame.PixelsPerNm());
  std::snprintf(text, sizeof text, "%g NM", layout.scale_bar_nm);
  layout.scale_label = MapText{text, kScaleBarLeft + 4, size - kScaleBarFoot - 9};
  layout.north_label = MapText{"N", size - 34.5, 54};
}

// The boxes of the map's own texts on the map zoomed in `zoom` times, a
// canvas of `size` * `zoom` pixels.
std::vector<Box> MapTextBoxes(const MapLayout& layout, int zoom) {
  const MapText& scale = layout.scale_label;
  std::vector<Box> boxes{LabelBox(scale.x * zoom, scale.y * zoom, scale.text.size())};
  for (const MapText& text : layout.ring_labels) {
    boxes.push_back(LabelBox(text.x * zoom, text.y * zoom, text.text.size()));
  }
  const Box north = TextBox(layout.north_label.x, layout.north_label.y, 1, kNorthFontPx);
  boxes.push_back(
      Box{north.left * zoom, north.top * zoom, north.right * zoom, north.bottom * zoom});
  return boxes;
}

bool Inside(const Box& box, double size) {
  return box.left >= 0 && box.top >= 0 && box.right <= size && box.bottom <= size;
}

PlacedLabel PlaceLabel(Pixel dot, size_t characters, double size, BoxGrid& grid) {
  const double width = LabelBox(0, 0, characters).right;
  // Right, left, above, below and the four corners; text start and baseline.
  const double spots[][2] = {
      {dot.x + 6, dot.y + 4},         {dot.x - 6 - width, dot.y + 4},
      {dot.x - width / 2, dot.y - 7}, {dot.x - width / 2, dot.y + 15},
      {dot.x + 4, dot.y - 5},         {dot.x - 4 - width, dot.y - 5},
      {dot.x + 4, dot.y + 14},        {dot.x - 4 - width, dot.y + 14},
  };
  for (const auto& spot : spots) {
    const Box box = LabelBox(spot[0], spot[1], characters);
    if (!Inside(box, size) || !grid.Free(box)) continue;
    grid.Add(box);
    return PlacedLabel{true, spot[0], spot[1]};
  }
  return PlacedLabel{};
}

// Tries the names still left off again on the map zoomed in `zoom` times, a
// canvas of `size` * `zoom` pixels: dots keep their size on the screen, and
// so do names, so each placed name stands where it stood beside its dot.
void PlaceZoomedLabels(const MapAirport& model, const std::vector<size_t>& order, double size,
                       int zoom, MapLayout& layout) {
  BoxGrid grid(size * zoom);
  for (const Box& box : MapTextBoxes(layout, zoom)) grid.Add(box);
  std::vector<Pixel> dots;
  dots.reserve(layout.pixels.size());
  for (const Pixel& pixel : layout.pixels) {
    dots.push_back(Pixel{pixel.x * zoom, pixel.y * zoom});
    const Pixel& dot = dots.back();
    grid.Add(Box{dot.x - kDotHalf, dot.y - kDotHalf, dot.x + kDotHalf, dot.y + kDotHalf});
  }
  for (size_t i = 0; i < layout.labels.size(); ++i) {
    const PlacedLabel& label = layout.labels[i];
    const size_t characters = model.points[i].name.size();
    if (label.placed) {
      grid.Add(LabelBox(dots[i].x + label.x - layout.pixels[i].x,
                        dots[i].y + label.y - layout.pixels[i].y, characters));
    } else if (label.zoom != 0) {
      grid.Add(LabelBox(dots[i].x + label.dx, dots[i].y + label.dy, characters));
    }
  }
  for (const size_t i : order) {
    PlacedLabel& label = layout.labels[i];
    if (label.placed || label.zoom != 0) continue;
    const PlacedLabel found = PlaceLabel(dots[i], model.points[i].name.size(), size * zoom, grid);
    if (!found.placed) continue;
    label.zoom = zoom;
    label.dx = found.x - dots[i].x;
    label.dy = found.y - dots[i].y;
    --layout.labels_left_off_zoomed;
  }
}

}  // namespace

Box LabelBox(double x, double y, size_t characters) {
  return TextBox(x, y, characters, kLabelFontPx);
}

Box TextBox(double x, double y, size_t characters, double font_px) {
  // Capitals and digits of common sans-serif faces stay under 0.75 em, a W
  // reaches one em; names rarely hold more than one wide letter.
  const double width = (static_cast<double>(characters) * 0.75 + 0.3) * font_px + 2;
  return Box{x - 1, y - 0.95 * font_px - 1, x + width, y + 0.3 * font_px + 1};
}

MapLayout LayOut(const MapAirport& model, double size, double margin, bool zoom_steps) {
  GeoPoint centre{0, 0};
  if (model.reference) {
    centre = *model.reference;
  } else if (!model.points.empty()) {
    centre = model.points.front().position;
  }
  const std::vector<Offset> offsets = Projected(model, centre);
  MapLayout layout{
      MapFrame(centre, ExtentOf(model, offsets), size, margin), {}, {}, {}, 0, 0, 0, {}, 0, {}, {}};
  layout.centre = layout.frame.Place(centre);
  layout.ring_step_nm = ScaleBarNm(size / 2 / 3 / layout.frame.PixelsPerNm());
  PlaceMapTexts(size, layout);
  BoxGrid grid(size);
  for (const Box& box : MapTextBoxes(layout, 1)) grid.Add(box);
  layout.pixels.reserve(model.points.size());
  for (const Offset& offset : offsets) {
    const Pixel pixel = layout.frame.PlaceOffsetOnMap(offset);
    layout.pixels.push_back(pixel);
    grid.Add(Box{pixel.x - kDotHalf, pixel.y - kDotHalf, pixel.x + kDotHalf, pixel.y + kDotHalf});
  }
  layout.labels.resize(model.points.size());
  const std::vector<size_t> order = LabelOrder(model);
  for (const size_t i : order) {
    layout.labels[i] = PlaceLabel(layout.pixels[i], model.points[i].name.size(), size, grid);
    if (!layout.labels[i].placed) ++layout.labels_left_off;
  }
  layout.labels_left_off_zoomed = layout.labels_left_off;
  for (const int zoom : kZoomSteps) {
    if (!zoom_steps || layout.labels_left_off_zoomed == 0) break;
    PlaceZoomedLabels(model, order, size, zoom, layout);
  }
  return layout;
}

}  // namespace sidstar
