#include "map/diff_geojson.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/exit_status.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

TEST(DiffGeoJsonTest, NoChangeIsAnEmptyCollectionAndAnUnknownKeyNothing) {
  MemoryPlatform old_tree, new_tree;
  old_tree.AddFile("sid\\KAAT.txt", "P|A1|01|\r\nS|X|41000000|-120000000|\r\n");
  new_tree.AddFile("sid\\kaat.txt", "P|A1|01|\r\nS|X|41000000|-120000000|\r\n");
  std::ostringstream out, err;
  EXPECT_EQ(WriteDiffGeoJson(old_tree, new_tree, std::nullopt, out, err), kExitSuccess);
  EXPECT_EQ(out.str(), "{\"type\":\"FeatureCollection\",\"features\":[\n]}\n");
  std::ostringstream unknown_out, unknown_err;
  EXPECT_EQ(WriteDiffGeoJson(old_tree, new_tree, "KZZZ", unknown_out, unknown_err), kExitFailure);
  EXPECT_EQ(unknown_out.str(), "");
  EXPECT_NE(unknown_err.str().find("\"KZZZ\""), std::string::npos);
}

TEST(DiffGeoJsonTest, AMovedPointIsALineFromItsOldToItsNewPosition) {
  MemoryPlatform old_tree, new_tree;
  old_tree.AddFile("star\\KAAT.txt", "P|S1|ALL|\r\nS|X\xC4|41000000|-120000000|\r\nS|Y|1|2|\r\n");
  new_tree.AddFile("star\\KAAT.txt", "P|S1|ALL|\r\nS|X\xC4|41100000|-120000000|\r\nS|Y|1|2|\r\n");
  std::ostringstream out, err;
  EXPECT_EQ(WriteDiffGeoJson(old_tree, new_tree, std::nullopt, out, err), kExitFailure);
  EXPECT_EQ(out.str(),
            "{\"type\":\"FeatureCollection\",\"features\":[\n"
            "{\"type\":\"Feature\",\"properties\":{\"airport\":\"KAAT\",\"kind\":\"STAR\","
            "\"change\":\"changed\",\"id\":\"S1\",\"runway\":\"ALL\",\"old_source\":"
            "\"star\\\\KAAT.txt\",\"old_line\":1,\"new_source\":\"star\\\\KAAT.txt\","
            "\"new_line\":1},\"geometry\":null},\n"
            "{\"type\":\"Feature\",\"properties\":{\"airport\":\"KAAT\",\"change\":\"moved\","
            "\"name\":\"X\u00C4\",\"distance_nm\":6.004,\"old_source\":\"star\\\\KAAT.txt\","
            "\"old_line\":2,\"new_source\":\"star\\\\KAAT.txt\",\"new_line\":2},\"geometry\":"
            "{\"type\":\"LineString\",\"coordinates\":[[-120.000000,41.000000],"
            "[-120.000000,41.100000]]}}\n]}\n");
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace sidstar
