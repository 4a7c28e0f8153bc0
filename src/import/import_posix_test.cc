// The import on the system's own backend, in process: what its writing
// costs the file system. POSIX, on real temporary folders; the documents are
// read from memory, so that only the tree written is on the system.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "import/import.h"
#include "platform/system_platform.h"
#include "testing/memory_platform.h"
#include "testing/posix/folder_reads.h"
#include "testing/real_folder.h"
#include "testing/scoped_working_folder.h"

namespace sidstar {
namespace {

using namespace test_support;

// `airports` documents of one airport each, K000 onwards, with a SID and a
// STAR: two files to write for each.
std::unique_ptr<MemoryPlatform> Documents(int airports) {
  auto platform = std::make_unique<MemoryPlatform>();
  for (int i = 0; i < airports; ++i) {
    const std::string number = std::to_string(1000 + i).substr(1);
    platform->AddFile("xml\\K" + number + ".procedures.xml",
                      "<ProceduresDB><Airport ICAOcode=\"K" + number +
                          "\"><Sid Name=\"D1\"/><Star Name=\"A1\"/></Airport></ProceduresDB>");
  }
  return platform;
}

// The folders of the new tree are read as often for 400 airports as for 10:
// the import gave each file a name of its own, so creating it looks for no
// other spelling in a folder that holds ever more.
TEST(ImportPosixTest, ReadsTheFoldersItMakesAsOftenWhateverTheNumberOfAirports) {
  std::vector<uint64_t> reads;
  for (const int airports : {10, 400}) {
    ScopedWorkingFolder folder;
    const std::unique_ptr<MemoryPlatform> documents = Documents(airports);
    const std::unique_ptr<Platform> system = MakeSystemPlatform();
    std::ostringstream out, err;
    const uint64_t before = FolderReadsSoFar();
    ASSERT_EQ(
        ImportProcedures({*documents, "xml", false, "xml"}, {*system, "out", "out"}, out, err), 0)
        << err.str();
    reads.push_back(FolderReadsSoFar() - before);
    EXPECT_EQ(ListFolder("out/sid").size(), static_cast<size_t>(airports));
    EXPECT_EQ(ListFolder("out/star").size(), static_cast<size_t>(airports));
  }
  EXPECT_GT(reads[0], 0u);  // the counter sees the backend's reads
  EXPECT_EQ(reads[1], reads[0]);
}

}  // namespace
}  // namespace sidstar
