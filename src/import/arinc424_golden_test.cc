// Real ARINC 424 records read into the procedure model, and the source
// lines of every airport compared byte for byte with the tree an import of
// them makes (testdata/arinc424/README.md).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "import/arinc424_reader.h"
#include "import/source_lines.h"
#include "platform/system_platform.h"
#include "testing/arinc424_testing.h"

namespace sidstar {
namespace {

// Both the excerpt and the tree it must give lie under this directory, found from the source
// directory that the build defines.
const std::filesystem::path kExcerpt =
    std::filesystem::path(SIDSTAR_SOURCE_DIR) / "src" / "import" / "testdata" / "arinc424";

// Each file's content under "sid/NAME" or "star/NAME", the form the test below gives its own keys.
// The map sorts them, so the order in which the directory is listed does not matter.
std::map<std::string, std::string> ExpectedTree() {
  std::map<std::string, std::string> files;
  for (const char* kind : {"sid", "star"}) {
    for (const auto& entry : std::filesystem::directory_iterator(kExcerpt / "kjfk-tree" / kind)) {
      // Binary, so that no line ending is translated before the bytes are compared.
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream content;
      content << in.rdbuf();
      files[std::string(kind) + "/" + entry.path().filename().string()] = content.str();
    }
  }
  return files;
}

TEST(Arinc424GoldenTest, GivesTheTreeOfTheExcerptByteForByte) {
  std::unique_ptr<Platform> platform = MakeSystemPlatformAt(kExcerpt.string());
  std::unique_ptr<File> file = platform->OpenForReading("kjfk-excerpt.txt");
  const Arinc424Read read = ReadArinc424(*file);
  // A refused read holds no airports: stopping here shows the reasons instead of a useless
  // difference of trees.
  ASSERT_EQ(read.problems, std::vector<std::string>());
  std::map<std::string, std::string> made;
  for (const AirportModel& airport : read.airports) {
    if (!airport.sid.empty()) made["sid/" + airport.key + ".txt"] = SourceTextOf(airport.sid).text;
    if (!airport.star.empty())
      made["star/" + airport.key + ".txt"] = SourceTextOf(airport.star).text;
  }
  // Comparing whole maps also catches a file too many or too few.
  EXPECT_EQ(made, ExpectedTree());
  EXPECT_EQ(read.counts.records, 204u);
  EXPECT_EQ(read.counts.airports, 3u);
  EXPECT_EQ(read.counts.left_out, std::vector<std::string>{"50F "});
  EXPECT_EQ(read.counts.approaches, 6u);
}

}  // namespace
}  // namespace sidstar
