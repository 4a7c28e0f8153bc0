/*
 * Runs the GeoJSON writer on small trees held in memory and checks its text, exit status and
 * messages. The cases cover an empty result, an unknown key, a moved point and the procedure named
 * by each kind of line change.
 */
#include "map/diff_geojson.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/exit_status.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

TEST(DiffGeoJsonTest, NoChangeIsAnEmptyCollectionAndAnUnknownKeyNothing) {
  MemoryPlatform old_tree, new_tree;
  // The two file names differ in case alone, which must count neither as a change nor as another
  // airport.
  old_tree.AddFile("sid\\KAAT.txt", "P|A1|01|\r\nS|X|41000000|-120000000|\r\n");
  new_tree.AddFile("sid\\kaat.txt", "P|A1|01|\r\nS|X|41000000|-120000000|\r\n");
  std::ostringstream out, err;
  EXPECT_EQ(WriteDiffGeoJson(old_tree, new_tree, std::nullopt, out, err), kExitSuccess);
  EXPECT_EQ(out.str(), "{\"type\":\"FeatureCollection\",\"features\":[\n]}\n");
  // Fresh streams, so that the earlier collection cannot hide output written for the unknown key.
  std::ostringstream unknown_out, unknown_err;
  EXPECT_EQ(WriteDiffGeoJson(old_tree, new_tree, "KZZZ", unknown_out, unknown_err), kExitFailure);
  EXPECT_EQ(unknown_out.str(), "");
  EXPECT_NE(unknown_err.str().find("\"KZZZ\""), std::string::npos);
}

TEST(DiffGeoJsonTest, AMovedPointIsALineFromItsOldToItsNewPosition) {
  MemoryPlatform old_tree, new_tree;
  old_tree.AddFile("star\\KAAT.txt", "P|S1|ALL|\r\nS|X\xC4|41000000|-120000000|\r\nS|Y|1|2|\r\n");
  // X moves by 0.1 degree of latitude, which is 6 minutes of arc and so about 6 nautical miles,
  // hence the 6.004 below. Its byte C4 must come out as U+00C4. Y cannot be placed, so the
  // procedure has one usable point and a null geometry, while the move still has two.
  new_tree.AddFile("star\\KAAT.txt", "P|S1|ALL|\r\nS|X\xC4|41100000|-120000000|\r\nS|Y|1|2|\r\n");
  std::ostringstream out, err;
  EXPECT_EQ(WriteDiffGeoJson(old_tree, new_tree, std::nullopt, out, err), kExitFailure);
  EXPECT_EQ(out.str(),
            "{\"type\":\"FeatureCollection\",\"features\":[\n"
            "{\"type\":\"Feature\",\"properties\":{\"airport\":\"KAAT\",\"kind\":\"STAR\","
            "\"change\":\"changed\",\"id\":\"S1\",\"runway\":\"ALL\",\"procedure\":\"S1\","
            "\"procedure_change\":\"changed\",\"old_source\":"
            "\"star\\\\KAAT.txt\",\"old_line\":1,\"new_source\":\"star\\\\KAAT.txt\","
            "\"new_line\":1},\"geometry\":null},\n"
            "{\"type\":\"Feature\",\"properties\":{\"airport\":\"KAAT\",\"change\":\"moved\","
            "\"name\":\"X\u00C4\",\"distance_nm\":6.004,\"old_source\":\"star\\\\KAAT.txt\","
            "\"old_line\":2,\"new_source\":\"star\\\\KAAT.txt\",\"new_line\":2},\"geometry\":"
            "{\"type\":\"LineString\",\"coordinates\":[[-120.000000,41.000000],"
            "[-120.000000,41.100000]]}}\n]}\n");
  EXPECT_EQ(err.str(), "");
}

// Each line change names the procedure the text lists it under.
TEST(DiffGeoJsonTest, EachLineChangeNamesItsProcedure) {
  MemoryPlatform old_tree, new_tree;
  old_tree.AddFile("sid\\KAAT.txt",
                   "P|A3.X|01|\r\nS|X|1|2|\r\nP|A3.Y|01|\r\nS|Y|1|2|\r\nP|B1|01|\r\n"
                   "P|C1.Z|01|\r\nS|X|1|2|\r\n");
  new_tree.AddFile("sid\\KAAT.txt",
                   "P|A4.X|01|\r\nS|X|1|2|\r\nP|A4.Z|01|\r\nP|C1.Z|01|\r\nS|Y|1|2|\r\n");
  std::ostringstream out, err;
  EXPECT_EQ(WriteDiffGeoJson(old_tree, new_tree, std::nullopt, out, err), kExitFailure);
  // Shared by three expectations: the renumbered line, the removed A3.Y and the added A4.Z all
  // belong to the step from A3 to A4, whatever their own change is.
  const std::string renumbered =
      ",\"procedure\":\"A4\",\"procedure_change\":\"renumbered\",\"old_procedure\":\"A3\",";
  const struct {
    const char* line_change;
    std::string procedure;
  } expected[] = {
      {"\"change\":\"changed\",\"id\":\"C1.Z\"",
       ",\"procedure\":\"C1\",\"procedure_change\":\"changed\","},
      {"\"change\":\"renumbered\",\"id\":\"A4.X\"", renumbered},
      {"\"change\":\"removed\",\"id\":\"A3.Y\"", renumbered},
      {"\"change\":\"removed\",\"id\":\"B1\"",
       ",\"procedure\":\"B1\",\"procedure_change\":\"removed\","},
      {"\"change\":\"added\",\"id\":\"A4.Z\"", renumbered},
  };
  std::istringstream lines(out.str());
  std::string line;
  // Skips the line that opens the collection; each Feature then has a line to itself.
  std::getline(lines, line);
  for (const auto& feature : expected) {
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_NE(line.find(feature.line_change), std::string::npos) << line;
    EXPECT_NE(line.find(feature.procedure), std::string::npos) << line;
  }
  // The closing line must come straight after the fifth Feature, which rules out any extra one.
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "]}");
}

}  // namespace
}  // namespace sidstar
