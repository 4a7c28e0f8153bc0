#include "map/map_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "map/svg_map.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

MapAirport Load(MemoryPlatform& platform, std::string_view key) {
  std::ostringstream err;
  bool unlisted = false;
  return LoadAirport(platform, AirportFiles(platform, key, err, unlisted),
                     PointWarningsOf(platform, key), err);
}

// Drawn distances from the airport reference, in NM, against the great-circle
// distances: within 1% at the pole and across the antimeridian, where a
// projection of latitude and longitude as they stand draws nonsense.
TEST(MapLayoutTest, DrawsDistancesFromTheAirportTrueAtThePoleAndAntimeridian) {
  const struct {
    const char* key;
    const char* source;
  } airports[] = {
      // Four points in a square some 60 NM across around the South Pole.
      {"NZSP",
       "P|GRID|ALL|\r\nS|NORTH|-89500000|000000000|\r\nS|EAST|-89500000|090000000|\r\n"
       "S|SOUTH|-89500000|180000000|\r\nS|WEST|-89500000|-090000000|\r\nS|POLE|-90000000|"
       "000000000|\r\n"},
      // Either side of the antimeridian.
      {"NFFN",
       "P|ACROSS|02|\r\nS|NADI|-17755000|177443000|\r\nS|EAST1|-17500000|-179500000|\r\n"
       "S|WEST1|-18000000|176000000|\r\nS|FAR|-16000000|-178000000|\r\n"},
      // Svalbard, where a degree of longitude is under a quarter of one of latitude.
      {"ENSB",
       "P|NORD|ALL|\r\nS|SVAL|78246000|015465000|\r\nS|NE|79000000|030000000|\r\n"
       "S|SW|77000000|005000000|\r\nS|NW|80000000|000000000|\r\n"},
  };
  for (const auto& airport : airports) {
    MemoryPlatform platform;
    platform.AddFile(std::string("sid\\") + airport.key + ".txt", airport.source);
    const MapAirport model = Load(platform, airport.key);
    ASSERT_TRUE(model.reference) << airport.key;
    const MapLayout layout = LayOut(model, kMapSize, kMapMargin);
    for (size_t i = 0; i < model.points.size(); ++i) {
      const double drawn =
          std::hypot(layout.pixels[i].x - layout.centre.x, layout.pixels[i].y - layout.centre.y) /
          layout.frame.PixelsPerNm();
      const double truth = DistanceNm(*model.reference, model.points[i].position);
      EXPECT_NEAR(drawn, truth, truth * 0.01 + 1e-6) << airport.key << " " << model.points[i].name;
    }
  }
}

// Sixty points in a grid around one spot, the steps apart in millionths of a
// degree, and one far off so the scale squeezes them together.
MapAirport Crowd(int latitude_step, int longitude_step) {
  std::string source = "P|CROWD|ALL|\r\n";
  for (int i = 0; i < 60; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "S|W%04d|%08d|%09d|\r\n", i,
                  40000000 + (i % 8) * latitude_step, -100000000 + (i / 8) * longitude_step);
    source += line;
  }
  source += "S|FAR|41000000|-100000000|\r\n";
  MemoryPlatform platform;
  platform.AddFile("star\\KXXX.txt", source);
  return Load(platform, "KXXX");
}

bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(MapLayoutTest, NamesNeverOverlapAndCrowdedOnesAreLeftOff) {
  const MapAirport model = Crowd(1000, 1000);  // a tenth of a mile apart
  const MapLayout layout = LayOut(model, kMapSize, kMapMargin);
  std::vector<Box> boxes;
  for (size_t i = 0; i < model.points.size(); ++i) {
    if (!layout.labels[i].placed) continue;
    const Box box = LabelBox(layout.labels[i].x, layout.labels[i].y, model.points[i].name.size());
    EXPECT_GE(box.left, 0);
    EXPECT_LE(box.right, kMapSize);
    for (const Box& other : boxes) EXPECT_FALSE(Overlap(box, other)) << model.points[i].name;
    boxes.push_back(box);
  }
  EXPECT_GT(layout.labels_left_off, 0u);
  EXPECT_EQ(boxes.size() + layout.labels_left_off, model.points.size());
}

// Zoomed in, the dots of a crowd stand apart and more names fit: at each
// zoom step the names shown there (those of the map's own scale where they
// stood beside their dots, and those of the steps up to it) overlap neither
// one another nor a dot.
TEST(MapLayoutTest, ZoomStepsPlaceMoreNamesWithoutOverlap) {
  const MapAirport model = Crowd(3000, 4000);
  const MapLayout plain = LayOut(model, kMapSize, kMapMargin);
  const MapLayout layout = LayOut(model, kMapSize, kMapMargin, true);
  EXPECT_EQ(plain.labels_left_off, layout.labels_left_off);
  EXPECT_LT(layout.labels_left_off_zoomed, layout.labels_left_off);
  for (const int zoom : kZoomSteps) {
    std::vector<Box> shown;
    for (size_t i = 0; i < model.points.size(); ++i) {
      const PlacedLabel& label = layout.labels[i];
      const Pixel dot{layout.pixels[i].x * zoom, layout.pixels[i].y * zoom};
      const size_t characters = model.points[i].name.size();
      if (label.placed) {
        EXPECT_EQ(label.zoom, 0);
        shown.push_back(LabelBox(dot.x + label.x - layout.pixels[i].x,
                                 dot.y + label.y - layout.pixels[i].y, characters));
      } else if (label.zoom != 0 && label.zoom <= zoom) {
        shown.push_back(LabelBox(dot.x + label.dx, dot.y + label.dy, characters));
      }
    }
    for (size_t a = 0; a < shown.size(); ++a) {
      for (size_t b = a + 1; b < shown.size(); ++b) {
        EXPECT_FALSE(Overlap(shown[a], shown[b])) << "zoom " << zoom;
      }
      for (const Pixel& pixel : layout.pixels) {
        const Box dot{pixel.x * zoom - 3, pixel.y * zoom - 3, pixel.x * zoom + 3,
                      pixel.y * zoom + 3};
        EXPECT_FALSE(Overlap(shown[a], dot)) << "zoom " << zoom;
      }
    }
  }
}

// Points up and down the airport's meridian, where each ring's label stands
// right of the column, and at the map's corners, by the north mark and the
// scale bar's length: every text crowds another.
MapAirport Column() {
  std::string source = "P|COLUMN|ALL|\r\n";
  char line[64];
  for (int i = -24; i <= 24; ++i) {
    std::snprintf(line, sizeof line, "S|C%03d|%08d|-100000000|\r\n", i + 24, 40000000 + i * 40000);
    source += line;
  }
  source += "S|NE1|41000000|-098600000|\r\n";
  // A few in the corner, so some names go below their dots.
  for (int i = 0; i < 6; ++i) {
    std::snprintf(line, sizeof line, "S|SW%d|%08d|%09d|\r\n", i, 38770000 + (i / 3) * 30000,
                  -101400000 + (i % 3) * 40000);
    source += line;
  }
  MemoryPlatform platform;
  platform.AddFile("star\\KCOL.txt", source);
  return Load(platform, "KCOL");
}

// Every text the map shows at `zoom`, on the map zoomed in that many times:
// names, ring labels and the scale bar's length keep their size on the
// screen, the north mark grows with the map.
std::vector<std::pair<std::string, Box>> ShownTexts(const MapAirport& model,
                                                    const MapLayout& layout, int zoom) {
  std::vector<std::pair<std::string, Box>> shown;
  for (size_t i = 0; i < model.points.size(); ++i) {
    const PlacedLabel& label = layout.labels[i];
    const Pixel dot{layout.pixels[i].x * zoom, layout.pixels[i].y * zoom};
    const std::string& name = model.points[i].name;
    if (label.placed) {
      shown.emplace_back(name, LabelBox(dot.x + label.x - layout.pixels[i].x,
                                        dot.y + label.y - layout.pixels[i].y, name.size()));
    } else if (label.zoom != 0 && label.zoom <= zoom) {
      shown.emplace_back(name, LabelBox(dot.x + label.dx, dot.y + label.dy, name.size()));
    }
  }
  std::vector<MapText> fixed = layout.ring_labels;
  fixed.push_back(layout.scale_label);
  for (const MapText& text : fixed) {
    shown.emplace_back(text.text, LabelBox(text.x * zoom, text.y * zoom, text.text.size()));
  }
  const Box north = TextBox(layout.north_label.x, layout.north_label.y, 1, kNorthFontPx);
  shown.emplace_back(
      "N", Box{north.left * zoom, north.top * zoom, north.right * zoom, north.bottom * zoom});
  return shown;
}

TEST(MapLayoutTest, NoTextOfTheMapOverlapsAnotherAtAnyZoom) {
  const MapAirport model = Column();
  for (const bool zoom_steps : {false, true}) {
    const MapLayout layout = LayOut(model, kMapSize, kMapMargin, zoom_steps);
    ASSERT_GE(layout.ring_labels.size(), 3u);
    for (const int zoom : {1, kZoomSteps[0], kZoomSteps[1]}) {
      if (!zoom_steps && zoom > 1) continue;
      const auto shown = ShownTexts(model, layout, zoom);
      for (size_t a = 0; a < shown.size(); ++a) {
        for (size_t b = a + 1; b < shown.size(); ++b) {
          EXPECT_FALSE(Overlap(shown[a].second, shown[b].second))
              << shown[a].first << " over " << shown[b].first << " at " << zoom << "x";
        }
      }
    }
  }
}

}  // namespace
}  // namespace sidstar
