// Where an airport's map puts its points and their names: the frame around
// the airport reference, every point's pixel, and a name beside each dot
// where it overlaps no other name and no other dot.
#ifndef SIDSTAR_MAP_MAP_LAYOUT_H_
#define SIDSTAR_MAP_MAP_LAYOUT_H_

#include <cstdint>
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
};

// Lays the model out on a square of `size` pixels: fitted to the points
// without a warning, centred on the reference (or the first point), names
// tried at eight spots around each dot, points with a warning first; a name
// that fits nowhere is left off. With `zoom_steps`, names left off are tried
// again at each of kZoomSteps in turn, around the dots at that zoom, clear of
// the dots and of the names placed before.
MapLayout LayOut(const AirportModel& model, double size, double margin, bool zoom_steps = false);

}  // namespace sidstar

#endif  // SIDSTAR_MAP_MAP_LAYOUT_H_
