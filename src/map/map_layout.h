// Where an airport's map puts its points and their names: the frame around
// the airport reference, every point's pixel, and a name beside each dot
// where it overlaps no other name and no other dot.
#ifndef SIDSTAR_MAP_MAP_LAYOUT_H_
#define SIDSTAR_MAP_MAP_LAYOUT_H_

#include <cstdint>
#include <string>
#include <vector>

#include "map/airport_model.h"
#include "map/map_frame.h"

namespace sidstar {

// A box in pixels, y downwards.
struct Box {
  double left;
  double top;
  double right;
  double bottom;
};

// Text of this size, drawn with its start at `x` and baseline at `y`, lies
// inside LabelBox: a generous estimate of sans-serif capitals and digits, so
// that boxes apart mean names apart in any browser.
constexpr double kLabelFontPx = 11;
Box LabelBox(double x, double y, size_t characters);

// The same for text of `font_px` pixels.
Box TextBox(double x, double y, size_t characters, double font_px);

// A text the map draws at a spot of its own rather than beside a dot.
struct MapText {
  std::string text;
  double x = 0;  // text start
  double y = 0;  // baseline
};

// The north mark's letter: 14 pixels, bold, and unlike every other text of
// the map it grows with the map when zoomed in.
constexpr double kNorthFontPx = 14;

// The range rings drawn at most: farther out, points are drawn on the map's
// edge.
constexpr size_t kMaxRings = 40;

// The scale bar's left end, from the map's left edge, and its foot, above
// the bottom edge.
constexpr double kScaleBarLeft = 24;
constexpr double kScaleBarFoot = 16;

struct PlacedLabel {
  bool placed = false;
  double x = 0;  // text start
  double y = 0;  // baseline
  // A name left off at the map's own scale that fits once the map is zoomed
  // in this many times (kZoomSteps), else 0; placed `dx`, `dy` screen
  // pixels from its dot, as names keep their size on the screen.
  int zoom = 0;
  double dx = 0;
  double dy = 0;
};

// The zooms, past the map's own scale, at which names left off are tried
// again: the dots stand farther apart there.
constexpr int kZoomSteps[] = {2, 4};

struct MapLayout {
  MapFrame frame;
  Pixel centre;                         // the airport reference
  std::vector<Pixel> pixels;            // one per model point, on the map
  std::vector<PlacedLabel> labels;      // one per model point
  uint64_t labels_left_off = 0;         // at the map's own scale
  uint64_t labels_left_off_zoomed = 0;  // even at the last zoom step
  double ring_step_nm = 0;              // between range rings
  // Each ring's distance, inside its top, from the innermost ring out to
  // the last whose label stands on the map. Like names, these keep their
  // size on the screen when the map is zoomed in.
  std::vector<MapText> ring_labels;
  double scale_bar_nm = 0;
  MapText scale_label;  // the scale bar's length, above its left end
  MapText north_label;  // the north mark's "N"
};

// Lays the model out on a square of `size` pixels: fitted to the points
// without a warning, centred on the reference (or the first point), names
// tried at eight spots around each dot, points with a warning first, clear of
// the dots, of the names placed before and of the ring labels, the scale
// bar's length and the north mark; a name that fits nowhere is left off.
// With `zoom_steps`, names left off are tried again at each of kZoomSteps in
// turn, around the dots at that zoom, clear of the same.
MapLayout LayOut(const MapAirport& model, double size, double margin, bool zoom_steps = false);

}  // namespace sidstar

#endif  // SIDSTAR_MAP_MAP_LAYOUT_H_
