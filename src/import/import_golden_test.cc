// The import of real procedure XML, compared byte for byte with the trees
// it must make (testdata/real/README.md): the XML read from the repository
// through the system's backend, the tree made in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "import/import.h"
#include "platform/system_platform.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

const std::filesystem::path kReal =
    std::filesystem::path(SIDSTAR_SOURCE_DIR) / "src" / "import" / "testdata" / "real";

// Reads the expected files into a map keyed the way the memory platform names them: "sid/KXYZ.txt"
// below the cycle's folder becomes "out\sid\KXYZ.txt".
std::map<std::string, std::string> ExpectedTree(const std::string& cycle) {
  std::map<std::string, std::string> files;
  for (const char* kind : {"sid", "star"}) {
    for (const auto& entry : std::filesystem::directory_iterator(kReal / cycle / kind)) {
      // Binary mode keeps each CR LF as it is stored; text mode on Windows would read it as LF and
      // the comparison would fail.
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream content;
      content << in.rdbuf();
      files["out\\" + std::string(kind) + "\\" + entry.path().filename().string()] = content.str();
    }
  }
  return files;
}

class ImportGoldenTest : public testing::TestWithParam<const char*> {};

TEST_P(ImportGoldenTest, MakesTheTreeOfTheCycleByteForByte) {
  const std::string cycle = GetParam();
  std::unique_ptr<Platform> xml = MakeSystemPlatformAt((kReal / (cycle + "-xml")).string());
  MemoryPlatform target;
  std::ostringstream out, err;
  ASSERT_EQ(ImportProcedures({*xml, "", false, cycle + "-xml"}, {target, "out", "out"}, out, err),
            0)
      << err.str();
  EXPECT_EQ(err.str(), "");
  std::map<std::string, std::string> made;
  for (const std::string& path : target.Tree()) {
    // Tree lists folders with a closing backslash. They are skipped because the expected map holds
    // files alone.
    if (!path.ends_with("\\")) made[path] = target.FileContent(path).value();
  }
  // Comparing whole maps catches a file too few, a file too many and a differing byte in one
  // check.
  EXPECT_EQ(made, ExpectedTree(cycle));
  // Both cycles have to give these same counts, since the test body is shared by the two
  // parameters.
  EXPECT_NE(out.str().find("files read: 4\nairports: 4\n"), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Cycles, ImportGoldenTest, testing::Values("cycle-2602", "cycle-2603"));

}  // namespace
}  // namespace sidstar
