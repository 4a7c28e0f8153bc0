/*
 * Checks that the GeoJSON and the SVG map mark the points the check warns of, using excerpts of
 * real source files. The files are read from disk into lines, one point line is altered where a
 * case asks for it, and the result goes into a MemoryPlatform. The check and both writers then run
 * on that same platform, and the check's own path, line and text become what the drawings are
 * searched for. The unaltered excerpt must give no mark at all.
 */
#include "map/point_warnings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "map/geojson.h"
#include "map/source_text.h"
#include "map/svg_map.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

const std::string kReal = SIDSTAR_SOURCE_DIR "/src/check/testdata/real/";
const char* const kRealFiles[] = {"sid\\KIAH.txt", "star\\KIAH.txt", "sid\\KMIA.txt",
                                  "star\\KMIA.txt", "star\\KMWO.txt"};

using Excerpt = std::map<std::string, std::vector<std::string>>;  // lines by source path

// Lines are kept without their line ends so that a test can rewrite one; Load puts the CR LF back.
// The keys keep the backslash of the source paths, and only the path opened on disk gets forward
// slashes.
Excerpt RealExcerpt() {
  Excerpt files;
  for (const char* path : kRealFiles) {
    std::string disk = kReal + path;
    for (char& c : disk) c = c == '\\' ? '/' : c;
    std::ifstream in(disk, std::ios::binary);
    for (std::string line; std::getline(in, line, '\n');) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      files[path].push_back(line);
    }
  }
  return files;
}

void Load(MemoryPlatform& platform, const Excerpt& files) {
  for (const auto& [path, lines] : files) {
    std::string content;
    for (const std::string& line : lines) content += line + "\r\n";
    platform.AddFile(path, content);
  }
}

// Counts overlapping matches too, as the search resumes one character after the last hit.
size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

struct Outputs {
  std::string geojson;
  std::string svg;
  std::string err;
};

// The GeoJSON covers all airports loaded, the SVG only `key`. Both write their messages to the
// same stream, so a point both leave out is reported twice in `err`.
Outputs Draw(MemoryPlatform& platform, std::string_view key) {
  std::ostringstream geojson, svg, err;
  WriteGeoJson(platform, std::nullopt, geojson, err);
  WriteSvgMap(platform, key, svg, err);
  return {geojson.str(), svg.str(), err.str()};
}

TEST(PointWarningsTest, RealExcerptMarksNoPoint) {
  // The per-file rule the map had before the check's marked 30 point entries
  // of KIAH and 48 of KMIA as far from their file's reference.
  MemoryPlatform platform;
  Load(platform, RealExcerpt());
  for (const char* key : {"KIAH", "KMIA"}) {
    const Outputs drawn = Draw(platform, key);
    const TextReading read = ReadingOf(platform);
    EXPECT_EQ(Count(drawn.geojson, "\"warning\""), 0u) << key;
    EXPECT_EQ(Count(drawn.svg, "\" class=\"pt warn"), 0u) << key;
    // Without this, a map that drew nothing would also pass the checks for no warnings.
    EXPECT_GT(Count(drawn.svg, "<circle id=\"p"), 200u) << key;
    EXPECT_EQ(drawn.err, "") << key;
  }
}

// Works on the text, so the digits and leading zeros stay as they were: "-095000000" becomes
// "095000000" and back.
std::string Negated(const std::string& field) {
  return field[0] == '-' ? field.substr(1) : "-" + field;
}

// For a line "S|NAME|lat|lon|" this gives four fields, with the name at 1, the latitude at 2 and
// the longitude at 3; the closing bar adds no empty field.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '|');) fields.push_back(field);
  return fields;
}

// The index of the `nth` point line (0-based) of `lines`.
size_t PointLine(const std::vector<std::string>& lines, size_t nth) {
  for (size_t i = 0; i < lines.size(); ++i) {
    // `nth` counts down only on point lines, because the prefix is tested first: with 2, two point
    // lines pass and the third is returned.
    if (lines[i].rfind("S|", 0) == 0 && nth-- == 0) return i;
  }
  ADD_FAILURE() << "too few point lines";
  return 0;
}

// The index of the next point line after `from` that names the same fix.
size_t NextUse(const std::vector<std::string>& lines, size_t from) {
  const std::string name = Fields(lines[from])[1];
  for (size_t i = from + 1; i < lines.size(); ++i) {
    // The bar after the name keeps a fix from matching a longer name that begins with it.
    if (lines[i].rfind("S|" + name + "|", 0) == 0) return i;
  }
  ADD_FAILURE() << name << " is used once";
  return 0;
}

// Collects the check's warnings and ignores findings of other severities. Both vectors grow
// together, so the text at an index belongs to the place at that index.
class CheckWarnings : public FindingSink {
 public:
  void Add(const Finding& finding) override {
    if (finding.severity != Severity::kWarning) return;
    texts.push_back(std::string(finding.text));
    places.push_back(std::string(finding.path) + ":" + std::to_string(finding.line));
  }
  void EndPass(const PassSummary&) override {}
  std::vector<std::string> texts;
  std::vector<std::string> places;
};

// One slip or misplaced fix in the real excerpt: the map and the GeoJSON mark
// that one point, with the text the check gives it; a point the slip puts off
// the globe is left out of both, as the message says.
enum class Slip { kLatitudeSign, kLongitudeSign, kSwap, kFixNudged };

TEST(PointWarningsTest, MarkExactlyThePointTheCheckWarnsOfWithItsText) {
  const struct {
    const char* path;
    size_t point;  // the nth point line of the file
    Slip slip;
    bool placed;
  } cases[] = {
      {"star\\KIAH.txt", 20, Slip::kLatitudeSign, true},
      {"sid\\KMIA.txt", 100, Slip::kLongitudeSign, true},
      {"sid\\KIAH.txt", 3, Slip::kLongitudeSign, true},
      {"star\\KMIA.txt", 0, Slip::kFixNudged, true},
      {"star\\KIAH.txt", 7, Slip::kSwap, false},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh excerpt, so it holds one altered line and no slip of an
    // earlier case.
    Excerpt files = RealExcerpt();
    std::vector<std::string>& lines = files[c.path];
    size_t at = PointLine(lines, c.point);
    std::vector<std::string> f = Fields(lines[at]);
    switch (c.slip) {
      case Slip::kLatitudeSign:
        f[2] = Negated(f[2]);
        break;
      case Slip::kLongitudeSign:
        f[3] = Negated(f[3]);
        break;
      case Slip::kSwap:
        // A longitude beyond 90 degrees cannot stand as a latitude, which is why this case expects
        // the point to be left out.
        std::swap(f[2], f[3]);
        break;
      case Slip::kFixNudged:
        // The slip goes into a later use of the fix, so the earlier use keeps the position it
        // disagrees with. Fields count millionths of a degree, so the fourth digit from the end is
        // the thousandths; a 9 steps down to 8 because adding 1 would not give a digit.
        at = NextUse(lines, at);
        f = Fields(lines[at]);
        // A thousandth of a degree: 0.06 NM.
        f[2][f[2].size() - 4] = f[2][f[2].size() - 4] == '9' ? '8' : f[2][f[2].size() - 4] + 1;
        break;
    }
    lines[at] = "S|" + f[1] + "|" + f[2] + "|" + f[3] + "|";
    MemoryPlatform platform;
    Load(platform, files);
    const std::string path(c.path);
    // The key is the four characters after the backslash: "star\KIAH.txt" gives KIAH.
    const std::string key = path.substr(path.find('\\') + 1, 4);
    CheckWarnings check;
    CheckAirport(platform, key, check);
    // `at` counts from 0, while findings count lines from 1.
    const std::string place = path + ":" + std::to_string(at + 1);
    // Comparing the whole list also rules out a second warning elsewhere in the airport's files.
    // It has to be an ASSERT, as the next statement reads the first text.
    ASSERT_EQ(check.places, std::vector<std::string>{place}) << lines[at];
    const std::string& text = check.texts[0];

    const Outputs drawn = Draw(platform, key);
    const TextReading read = ReadingOf(platform);
    // Path and text go through the writers' own escaping helpers, so the match holds whatever
    // characters they contain. The closing brace pins the warning as the last property, right
    // after its source and line.
    const std::string feature = "\"source\":" + JsonString(path, read) +
                                ",\"line\":" + std::to_string(at + 1) +
                                ",\"warning\":" + JsonString(text, read) + "}";
    const std::string circle = "<circle id=\"p";
    const std::string warned_title =
        XmlText(f[1], read) + ": " + XmlText(text, read) + " (" + XmlText(place, read) + ")";
    if (c.placed) {
      EXPECT_EQ(Count(drawn.geojson, "\"warning\""), 1u) << place;
      EXPECT_EQ(Count(drawn.geojson, feature), 1u) << place << " " << text;
      EXPECT_EQ(Count(drawn.svg, "\" class=\"pt warn"), 1u) << place;
      EXPECT_EQ(Count(drawn.svg, warned_title), 1u) << place << " " << warned_title;
      EXPECT_EQ(drawn.err, "") << place;
    } else {
      EXPECT_EQ(Count(drawn.geojson, "\"warning\""), 0u) << place;
      EXPECT_EQ(Count(drawn.svg, "\" class=\"pt warn"), 0u) << place;
      // Two, because each of the two writers reports the point left out.
      EXPECT_EQ(Count(drawn.err, path + ": 1 point left out"), 2u) << drawn.err;
    }
  }
}

}  // namespace
}  // namespace sidstar
