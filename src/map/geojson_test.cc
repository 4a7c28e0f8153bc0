/*
 * Runs WriteGeoJson over a small source tree held in memory and compares the status, the GeoJSON
 * text and the messages with what is expected. AddTree lays down the files the tests share, and
 * GeoJson makes one run and gathers its results in a Written. Two tests make one platform call
 * fail, picked by its number, so they depend on the order in which the airport check and the walk
 * touch folders and files.
 */
#include "map/geojson.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/exit_status.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

struct Written {
  int status;
  std::string out;
  std::string err;
};

// Without a key the run covers all airports. The two streams are separate, so a message that
// strayed into the collection would show up in `out`.
Written GeoJson(MemoryPlatform& platform, std::optional<std::string_view> key = std::nullopt) {
  std::ostringstream out, err;
  const int status = WriteGeoJson(platform, key, out, err);
  return {status, out.str(), err.str()};
}

void AddTree(MemoryPlatform& platform) {
  platform.AddFile("sid\\ABCD.txt",
                   "; notes\r\nS|EARLY|10000000|20000000|\r\n"
                   "P|AB1|24|\r\nS|A\"\xC4|10000000|020000000|\r\nS| |0|0|\r\n"
                   "S|BAD|1000|20000000|\r\nS|B|-10100000|20100000|\r\nS|C|10200000|-020200000|\r\n"
                   "P|AB2|06|\r\nS|D|10300000|20300000|\r\n");
  // The lower-case file name shows that the key ignores letter case while the "airport" property
  // keeps the file's own spelling. With no points, ST1 gets a null geometry.
  platform.AddFile("star\\abcd.txt", "P|ST1|24|\r\n");
  // With six decimals this longitude is -1799.999999, far beyond 180 degrees, so W1 cannot be
  // placed.
  platform.AddFile("star\\WXYZ.txt", "P|W|1|\r\nS|W1|-0000001|-1799999999|\r\n");
}

TEST(GeoJsonTest, OneFeaturePerProcedureAndPerPlacedPoint) {
  MemoryPlatform platform;
  AddTree(platform);
  const Written written = GeoJson(platform, "abcd");
  EXPECT_EQ(written.status, kExitSuccess);
  const std::string source = ",\"kind\":\"SID\",\"source\":\"sid\\\\ABCD.txt\",\"line\":";
  // Each file gives its procedures first and its points second, from two passes. AB2 has one
  // placed point, too few for a line, so its geometry is null, yet D still gets its own Point. The
  // reference position equals the median of the four placed points: latitudes -10.1, 10, 10.2 and
  // 10.3 give 10.1.
  EXPECT_EQ(
      written.out,
      "{\"type\":\"FeatureCollection\",\"features\":[\n"
      "{\"type\":\"Feature\",\"properties\":{\"airport\":\"ABCD\"" +
          source +
          "3,\"id\":\"AB1\",\"runway\":\"24\"},\"geometry\":{\"type\":\"LineString\","
          "\"coordinates\":[[20.000000,10.000000],[20.100000,-10.100000],[-20.200000,10.200000]]}"
          "},\n"
          "{\"type\":\"Feature\",\"properties\":{\"airport\":\"ABCD\"" +
          source +
          "9,\"id\":\"AB2\",\"runway\":\"06\"},\"geometry\":null},\n"
          "{\"type\":\"Feature\",\"properties\":{\"name\":\"A\\\"\u00C4\",\"procedure\":\"AB1\","
          "\"sequence\":0,\"airport\":\"ABCD\"" +
          source +
          "4},\"geometry\":{\"type\":\"Point\",\"coordinates\":[20.000000,10.000000]}},\n"
          "{\"type\":\"Feature\",\"properties\":{\"name\":\"B\",\"procedure\":\"AB1\","
          "\"sequence\":2,\"airport\":\"ABCD\"" +
          source +
          "7,\"warning\":\"point lies 1213 NM from its airport's reference position 10.100000 "
          "20.050000, more than 300 NM, and no legs of at most 400 NM in its procedure lead "
          "there; a minus sign too many on the latitude?\"},\"geometry\":"
          "{\"type\":\"Point\",\"coordinates\":[20.100000,-10.100000]}},\n"
          "{\"type\":\"Feature\",\"properties\":{\"name\":\"C\",\"procedure\":\"AB1\","
          "\"sequence\":3,\"airport\":\"ABCD\"" +
          source +
          "8,\"warning\":\"point lies 2378 NM from its airport's reference position 10.100000 "
          "20.050000, more than 300 NM, and no legs of at most 400 NM in its procedure lead "
          "there; a minus sign too many on the longitude?\"},\"geometry\":"
          "{\"type\":\"Point\",\"coordinates\":[-20.200000,10.200000]}},\n"
          "{\"type\":\"Feature\",\"properties\":{\"name\":\"D\",\"procedure\":\"AB2\","
          "\"sequence\":0,\"airport\":\"ABCD\"" +
          source +
          "10},\"geometry\":{\"type\":\"Point\",\"coordinates\":[20.300000,10.300000]}},\n"
          "{\"type\":\"Feature\",\"properties\":{\"airport\":\"abcd\",\"kind\":\"STAR\","
          "\"source\":\"star\\\\abcd.txt\",\"line\":1,\"id\":\"ST1\",\"runway\":\"24\"},"
          "\"geometry\":null}\n"
          "]}\n");
  // The whole text is compared, so the second pass over the file must not report the same point
  // again.
  EXPECT_EQ(written.err,
            "sid\\ABCD.txt: 1 point left out, whose coordinates are not an optional minus sign "
            "and 7 digits or lie off the globe (first at line 6; sidstar --check tells more)\n");
}

TEST(GeoJsonTest, AllAirportsAndPointsOffTheGlobeLeftOut) {
  MemoryPlatform platform;
  AddTree(platform);
  const Written written = GeoJson(platform);
  EXPECT_EQ(written.status, kExitSuccess);
  EXPECT_NE(written.out.find("\"airport\":\"WXYZ\""), std::string::npos);
  EXPECT_EQ(written.out.find("\"W1\""), std::string::npos);
  EXPECT_NE(written.err.find("star\\WXYZ.txt: 1 point left out"), std::string::npos);
}

TEST(GeoJsonTest, UnknownKeyWritesNothingAndFails) {
  MemoryPlatform platform;
  AddTree(platform);
  const Written written = GeoJson(platform, "ABCE");
  EXPECT_EQ(written.status, kExitFailure);
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(written.err, "no SID or STAR source file has the airport key \"ABCE\"\n");

  // An empty tree without a key is no error: Finish still writes the opening and the end of the
  // collection.
  MemoryPlatform empty;
  const Written none = GeoJson(empty);
  EXPECT_EQ(none.status, kExitSuccess);
  EXPECT_EQ(none.out, "{\"type\":\"FeatureCollection\",\"features\":[\n]}\n");
}

TEST(GeoJsonTest, UnreadableFileIsReportedAndTheCollectionStaysWhole) {
  // The check of the airport first opens and rewinds its two files; then
  // come the file's one open and the rewind between the lines and the points.
  const struct {
    Operation operation;
    // Counted over the whole run, so another ABCD file in the tree would shift these numbers.
    uint64_t nth;
  } failures[] = {{Operation::kOpenForReading, 3}, {Operation::kRewind, 3}};
  for (const auto& failure : failures) {
    const uint64_t failing_open = failure.nth;
    MemoryPlatform platform;
    AddTree(platform);
    platform.FailOperation(failure.operation, failure.nth, 5);
    const Written written = GeoJson(platform, "ABCD");
    EXPECT_EQ(written.status, kExitFailure) << failing_open;
    EXPECT_NE(written.err.find("sid\\ABCD.txt: cannot be read (File access denied)\n"),
              std::string::npos)
        << failing_open;
    // The last feature is ST1 from the star file, which shows that the walk goes on after the
    // failed file.
    EXPECT_TRUE(written.out.ends_with("\"geometry\":null}\n]}\n")) << written.out;
    // A failed rewind jumps past reader.Close(), so the handle has to be released another way.
    EXPECT_EQ(platform.OpenHandles(), 0);
  }
}

// A folder that cannot be listed is named; the collection is whole JSON of
// what could be read, and the status says it is not all.
TEST(GeoJsonTest, FolderThatCannotBeListedIsNamedAndTheCollectionStaysWhole) {
  MemoryPlatform platform;
  AddTree(platform);
  // The check's listings of sid and star come first.
  platform.FailOperation(Operation::kOpenListing, 4, 5);
  const Written written = GeoJson(platform);
  EXPECT_EQ(written.status, kExitFailure);
  EXPECT_TRUE(written.err.ends_with("\nstar: folder cannot be listed (File access denied)\n"))
      << written.err;
  EXPECT_TRUE(written.out.starts_with("{\"type\":\"FeatureCollection\"")) << written.out;
  // The last feature is now a Point from the sid folder, hence the two braces.
  EXPECT_TRUE(written.out.ends_with("}}\n]}\n")) << written.out;
  EXPECT_EQ(written.out.find("\"STAR\""), std::string::npos);
}

TEST(GeoJsonTest, OnlyListsAndReads) {
  MemoryPlatform platform;
  AddTree(platform);
  const std::vector<std::string> tree = platform.Tree();
  GeoJson(platform);
  EXPECT_EQ(CallsBesidesListingAndReading(platform), std::vector<std::string>{});
  EXPECT_EQ(platform.Tree(), tree);
  EXPECT_EQ(platform.OpenHandles(), 0);
}

}  // namespace
}  // namespace sidstar
