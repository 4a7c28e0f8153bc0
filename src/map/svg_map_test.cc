/*
 * Checks the SVG map writer and its projection against an in-memory file system. AddAirport fills
 * a platform with sources for two airports, Map runs WriteSvgMap on it and collects status,
 * drawing and messages, and the tests search that text. Failures are injected by making the nth
 * operation of one kind fail, so those tests depend on the order in which the writer opens files
 * and lists folders. The MapFrameTest cases need no platform and check the geometry with plain
 * numbers.
 */
#include "map/svg_map.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "map/map_frame.h"
#include "platform/exit_status.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

struct Drawn {
  int status;
  std::string svg;
  std::string err;
};

Drawn Map(MemoryPlatform& platform, std::string_view key) {
  std::ostringstream out, err;
  const int status = WriteSvgMap(platform, key, out, err);
  return {status, out.str(), err.str()};
}

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

void AddAirport(MemoryPlatform& platform) {
  platform.AddFile("sid\\UUEE.txt",
                   "P|AB<1>|24&|\r\nS|ALPHA|55972778|037414722|\r\nS| |0|0|\r\n"
                   "S|BR\xC4VO|55800000|037200000|\r\nS|BAD|5598|03741|\r\n"
                   "P|AB2|06|\r\nS|ALPHA|55972778|037414722|\r\nS|FLIP|55900000|-037400000|\r\n");
  platform.AddFile("star\\uuee.txt", "P|ST1|24|\r\nS|SOSNO|56000000|038000000|\r\n");
  platform.AddFile("sid\\UUDD.txt", "P|OTHER|24|\r\nS|OTHER|55400000|037900000|\r\n");
}

TEST(SvgMapTest, DrawsEveryProcedureAndPointOfTheAirportOnly) {
  MemoryPlatform platform;
  AddAirport(platform);
  const Drawn drawn = Map(platform, "uUeE");
  EXPECT_EQ(drawn.status, kExitSuccess);
  EXPECT_TRUE(drawn.svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
  EXPECT_TRUE(drawn.svg.ends_with("</svg>\n"));
  EXPECT_EQ(drawn.svg.find("<script"), std::string::npos);
  EXPECT_EQ(drawn.svg.find("href"), std::string::npos);
  EXPECT_EQ(Count(drawn.svg, "class=\"sid\" data-g="), 2u);
  EXPECT_EQ(Count(drawn.svg, "class=\"star\" data-g="), 1u);
  // ALPHA is shared by two procedures and drawn once; the dropped and the
  // malformed point are not drawn; OTHER belongs to another airport.
  EXPECT_EQ(Count(drawn.svg, "<circle id=\"p"), 4u);
  EXPECT_EQ(Count(drawn.svg, ">ALPHA</text>"), 1u);
  EXPECT_EQ(drawn.svg.find("OTHER"), std::string::npos);
  EXPECT_EQ(drawn.svg.find(">BAD<"), std::string::npos);
  // The source byte C4 comes out as U+00C4 in UTF-8, the encoding the XML header declares.
  EXPECT_NE(drawn.svg.find(">BR\u00C4VO</text>"), std::string::npos);
  // Procedure name and runway hold <, > and &, which would break the markup if written unescaped.
  EXPECT_NE(drawn.svg.find("SID AB&lt;1&gt;, runway 24&amp;"), std::string::npos);
  EXPECT_NE(drawn.svg.find("<title>UUEE: SID and STAR procedures</title>"), std::string::npos);
  EXPECT_EQ(drawn.err,
            "sid\\UUEE.txt: 1 point left out, whose coordinates are not an optional minus sign "
            "and 7 digits or lie off the globe (first at line 5; sidstar --check tells more)\n");
}

TEST(SvgMapTest, WarnedPointsAreRedWithTheWarningOnTheMapEdge) {
  MemoryPlatform platform;
  AddAirport(platform);
  const Drawn drawn = Map(platform, "UUEE");
  const std::regex warned(
      "<circle id=\"p[0-9]+\" class=\"pt warn\" data-name=\"FLIP\" cx=\"([0-9.]+)\" "
      "cy=\"([0-9.]+)\" "
      "r=\"5\"><title>FLIP: point lies "
      "[0-9]+ NM from its airport&apos;s reference position [^<]*; a minus sign too many on the "
      "longitude\\? \\(sid\\\\UUEE.txt:8\\)</title></circle>");
  std::smatch match;
  // Ends the test when nothing matched, since std::stod throws on the empty text of an unmatched
  // group.
  ASSERT_TRUE(std::regex_search(drawn.svg, match, warned)) << drawn.svg;
  // West of the map, pulled onto its left edge.
  EXPECT_LT(std::stod(match[1]), 40);
  EXPECT_GT(std::stod(match[2]), 0);
  EXPECT_LT(std::stod(match[2]), 800);
  EXPECT_NE(drawn.svg.find("class=\"label warn-label\""), std::string::npos);
}

TEST(SvgMapTest, UnknownKeyOrUnreadableFileFails) {
  MemoryPlatform platform;
  AddAirport(platform);
  // UUE is only the beginning of UUEE, so a prefix is not enough for a match.
  const Drawn unknown = Map(platform, "UUE");
  EXPECT_EQ(unknown.status, kExitFailure);
  EXPECT_EQ(unknown.svg, "");
  EXPECT_EQ(unknown.err, "no SID or STAR source file has the airport key \"UUE\"\n");

  // Each file is opened once for the map, after the check of the airport
  // opened both.
  for (const uint64_t failing_open : {3u, 4u}) {
    MemoryPlatform failing;
    AddAirport(failing);
    failing.FailOperation(Operation::kOpenForReading, failing_open, 5);
    const Drawn drawn = Map(failing, "UUEE");
    EXPECT_EQ(drawn.status, kExitFailure) << failing_open;
    EXPECT_NE(drawn.err.find(": cannot be read (File access denied)\n"), std::string::npos);
    EXPECT_TRUE(drawn.svg.ends_with("</svg>\n")) << failing_open;
    // The closing tag does not contain "<polyline", so equal counts mean that lines begun were
    // also closed, even when reading stopped.
    EXPECT_EQ(Count(drawn.svg, "<polyline"), Count(drawn.svg, "</polyline>"));
    EXPECT_EQ(failing.OpenHandles(), 0);
  }
}

// A folder that cannot be listed is named: the map shows what could be read
// and fails; where the key is in no listed folder, no map and no claim that
// the key is unknown.
TEST(SvgMapTest, FolderThatCannotBeListedIsNamed) {
  // The first listing opened is that of sid, the second that of star. AB2 occurs in sid alone and
  // ST1 in star alone, so the absence of one shows which folder was skipped.
  for (const uint64_t failing_listing : {1u, 2u}) {
    MemoryPlatform platform;
    AddAirport(platform);
    platform.FailOperation(Operation::kOpenListing, failing_listing, 5);
    const Drawn drawn = Map(platform, "UUEE");
    EXPECT_EQ(drawn.status, kExitFailure);
    const std::string folder = failing_listing == 1 ? "sid" : "star";
    EXPECT_NE(drawn.err.find(folder + ": folder cannot be listed (File access denied)\n"),
              std::string::npos)
        << drawn.err;
    EXPECT_TRUE(drawn.svg.ends_with("</svg>\n"));
    EXPECT_EQ(drawn.svg.find(failing_listing == 1 ? "AB2" : "ST1"), std::string::npos);
  }
  MemoryPlatform only_sid;
  AddAirport(only_sid);
  only_sid.FailOperation(Operation::kOpenListing, 1, 5);
  // UUDD has a source in sid only, so with that folder unlisted star offers nothing, and the
  // listing failure is the sole message.
  const Drawn drawn = Map(only_sid, "UUDD");
  EXPECT_EQ(drawn.status, kExitFailure);
  EXPECT_EQ(drawn.svg, "");
  EXPECT_EQ(drawn.err, "sid: folder cannot be listed (File access denied)\n");
}

TEST(SvgMapTest, WithAnOlderTreeDrawsItGreyUnderneathAndMarksTheChanges) {
  MemoryPlatform platform;
  AddAirport(platform);
  MemoryPlatform old;
  old.AddFile("sid\\UUEE.txt", "P|AB2|06|\r\nS|ALPHA|55972778|037414722|\r\n");
  old.AddFile("star\\UUEE.txt", "P|ST1|24|\r\nS|SOSNO|56100000|038000000|\r\n");
  std::ostringstream out, err;
  EXPECT_EQ(WriteSvgMap(platform, "UUEE", out, err, &old), kExitSuccess);
  const std::string svg = out.str();
  EXPECT_EQ(Count(svg, "<polyline class=\"old\""), 2u);
  // SVG paints in document order, so what comes first in the text lies underneath.
  EXPECT_LT(svg.find("<polyline class=\"old\""), svg.find("data-g="));
  EXPECT_EQ(Count(svg, "class=\"sid added\""), 1u);    // AB<1>
  EXPECT_EQ(Count(svg, "class=\"sid changed\""), 1u);  // AB2 gained FLIP
  EXPECT_EQ(Count(svg, "class=\"pt moved\""), 1u);     // SOSNO
  EXPECT_NE(svg.find("4 changes since OLD"), std::string::npos);
}

TEST(MapFrameTest, ProjectsAroundTheAirportAndFitsTheSquare) {
  // The longitudes differ by 359.9 as plain numbers but by 0.1 round the globe: 0.1 * 60 *
  // cos(17.75) gives the 5.7.
  const GeoPoint centre{-17.75, 179.9};
  // Across the antimeridian, a tenth of a degree east is about 5.7 NM.
  const Offset east = ProjectNm(centre, {-17.75, -180.0});
  EXPECT_NEAR(east.east, DistanceNm(centre, {-17.75, -180.0}), 1e-6);
  EXPECT_NEAR(east.north, 0, 0.01);
  Extent extent;
  extent.Add({-20, -10});
  extent.Add({20, 30});
  // The centre stays in the middle: the farthest side, 30 NM north, decides.
  const MapFrame frame(GeoPoint{0, 0}, extent, 800, 50);
  // 800 less a margin of 50 on both sides leaves 700 pixels for 60 NM, twice the farthest side.
  EXPECT_DOUBLE_EQ(frame.PixelsPerNm(), 700.0 / 60);
  const Pixel middle = frame.Place({0, 0});
  EXPECT_DOUBLE_EQ(middle.x, 400);
  EXPECT_DOUBLE_EQ(middle.y, 400);
  // Far off, pulled onto the edge in its direction.
  const Pixel far = frame.PlaceOnMap({-30, 90});
  // Latitude -30, longitude 90 lies south and east of the centre. East reaches the limit of 775,
  // 25 pixels inside the square of 800; south gives a y above 400, because y grows downwards.
  EXPECT_DOUBLE_EQ(far.x, 775);
  EXPECT_GT(far.y, 400);
  EXPECT_LE(far.y, 775);
}

TEST(MapFrameTest, ScaleBarTakesOneTwoOrFive) {
  // The bar is the largest of 1, 2 or 5 times a power of ten that does not exceed the length: 37
  // gives 20 because 50 is too long, and 0.3 gives 0.2.
  const struct {
    double longest;
    double bar;
  } cases[] = {{1, 1},   {1.9, 1}, {2, 2},   {4.99, 2}, {5, 5},
               {9.9, 5}, {10, 10}, {37, 20}, {0.3, 0.2}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ScaleBarNm(c.longest), c.bar) << c.longest;
}

}  // namespace
}  // namespace sidstar
