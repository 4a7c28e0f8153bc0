// The folder an import makes, whole or not at all: refused places, and every
// failure and interruption along the way leaving the tree as it was. In
// memory, with faults injected into each call in turn.
#include "import/import_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "import/import.h"
#include "platform/errors.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

// One airport with a Sid of one fix and an empty Star, so that a successful import writes a file
// under both sid and star.
const char* const kDocument =
    "<ProceduresDB><Airport ICAOcode=\"KXYZ\">"
    "<Sid Name=\"A\" Runways=\"1\"><Sid_Waypoint><Name>F</Name><Latitude>1</Latitude>"
    "<Longitude>2</Longitude></Sid_Waypoint></Sid>"
    "<Star Name=\"B\"/></Airport></ProceduresDB>";

struct Outcome {
  int status = -1;  // -1: raised a failure, -2: interrupted
  std::string message;
  std::string err;
};

// Turns each way an import can end into a value to compare. A caught Exception leaves status at
// its initial -1 and keeps the message, while an interruption is caught by a handler of its own
// and gives -2.
Outcome ImportIn(MemoryPlatform& platform, const std::string& dir = "out") {
  std::ostringstream out, err;
  Outcome outcome;
  try {
    outcome.status =
        ImportProcedures({platform, "xml", false, "xml"}, {platform, dir, dir}, out, err);
  } catch (const Exception& failure) {
    outcome.message = failure.Message();
  } catch (const EInterrupted&) {
    outcome.status = -2;
  }
  outcome.err = err.str();
  return outcome;
}

// Two files in two folders, the second being the first with its key replaced. The keys have to
// differ, since the import refuses an airport that comes twice.
std::unique_ptr<MemoryPlatform> Sources() {
  auto platform = std::make_unique<MemoryPlatform>();
  platform->AddFile("xml\\a\\KXYZ.procedures.xml", kDocument);
  platform->AddFile("xml\\b\\KABC.procedures.xml",
                    std::string(kDocument).replace(std::string(kDocument).find("KXYZ"), 4, "KABC"));
  return platform;
}

TEST(ImportFolderTest, RefusesADirThatExistsOrIsALinkOrNoName) {
  const struct {
    const char* dir;
    const char* said;
  } cases[] = {
      {"OUT", "OUT: exists already"},    // a folder, in another letter case
      {"file", "file: exists already"},  // a file
      {"link", "link: is a link"},          {".", ".: is no name of a new folder"},
      {"", ": is no name of a new folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dir);
    std::unique_ptr<MemoryPlatform> platform = Sources();
    platform->AddFolder("out");
    platform->AddFile("file", "");
    platform->AddFolder("link");
    // The entry is added as a folder and then listed with the reparse point attribute, which makes
    // the import see a link and not just a folder that exists.
    platform->SetListedAttributes("link", kAttributeReparsePoint | kAttributeDirectory);
    // Taken after the setup, so that the comparison below covers only what the refused import did.
    const std::vector<std::string> before = platform->Tree();
    const Outcome outcome = ImportIn(*platform, c.dir);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.err.starts_with(c.said)) << outcome.err;
    EXPECT_EQ(platform->Tree(), before);
  }
}

TEST(ImportFolderTest, BuildsBesideDirUnderAFreeNameAndFollowsNoLinkInTheSource) {
  std::unique_ptr<MemoryPlatform> platform = Sources();
  platform->AddFolder(".out.importing");  // what an import killed outright left
  // This file holds airport KXYZ again, so following the link would make a duplicate and end in a
  // refusal, not in status 0.
  platform->AddFile("xml\\linked\\KLNK.procedures.xml", kDocument);
  platform->SetListedAttributes("xml\\linked", kAttributeReparsePoint | kAttributeDirectory);
  const Outcome outcome = ImportIn(*platform);
  ASSERT_EQ(outcome.status, 0) << outcome.err << outcome.message;
  // The old ".out.importing" is still there and still empty: the import neither reuses nor removes
  // a folder it did not make.
  EXPECT_EQ(
      platform->Tree(),
      (std::vector<std::string>{
          ".out.importing\\", "out\\", "out\\sid\\", "out\\sid\\KABC.txt", "out\\sid\\KXYZ.txt",
          "out\\star\\", "out\\star\\KABC.txt", "out\\star\\KXYZ.txt", "xml\\", "xml\\a\\",
          "xml\\a\\KXYZ.procedures.xml", "xml\\b\\", "xml\\b\\KABC.procedures.xml", "xml\\linked\\",
          "xml\\linked\\KLNK.procedures.xml"}));
  // The rename takes the temporary name out of the final tree, so the record of calls is the place
  // to look for it.
  bool made_beside = false;
  for (const Call& call : platform->Calls()) {
    made_beside |= call.operation == Operation::kMakeFolder && call.path == ".out.importing-2";
  }
  EXPECT_TRUE(made_beside);
}

TEST(ImportFolderTest, SaysInWordsWhatCouldNotBeReadOrWritten) {
  std::unique_ptr<MemoryPlatform> platform = Sources();
  // The second file opened is the one in xml\b, so the failure comes after a first document was
  // read without trouble.
  platform->FailOperation(Operation::kOpenForReading, 2, kErrorAccessDenied);
  EXPECT_EQ(ImportIn(*platform).message,
            "xml\\b\\KABC.procedures.xml: cannot be read (access denied); nothing was imported");
  EXPECT_FALSE(platform->Exists("out"));
  EXPECT_FALSE(platform->Exists(".out.importing"));

  platform = Sources();
  // Two writes succeed before this one fails, so there is earlier output to take back as well as
  // the file being written.
  platform->FailOperation(Operation::kWrite, 3, kErrorDiskFull);
  EXPECT_EQ(ImportIn(*platform).message,
            "out: cannot be written (disk full); nothing was imported");
  EXPECT_EQ(platform->Tree(), Sources()->Tree());
  EXPECT_EQ(platform->OpenHandles(), 0);
}

// Whatever call fails, and wherever an interruption comes, the import ends
// with the whole folder or with the tree exactly as it found it.
TEST(ImportFolderTest, LeavesAllOrNothingWhateverCallFailsOrIsInterrupted) {
  // A run without faults gives the tree a success must match and the number of calls, which sets
  // how far the loop below has to go.
  std::unique_ptr<MemoryPlatform> clean = Sources();
  ASSERT_EQ(ImportIn(*clean).status, 0);
  const std::vector<std::string> whole = clean->Tree();
  const std::vector<std::string> before = Sources()->Tree();
  const uint64_t calls = clean->CallCount();
  for (uint64_t nth = 1; nth <= calls; ++nth) {
    for (const int32_t error : {kErrorDiskFull, kErrorAccessDenied}) {
      SCOPED_TRACE("call " + std::to_string(nth) + " fails with " + std::to_string(error));
      std::unique_ptr<MemoryPlatform> platform = Sources();
      platform->FailCall(nth, error);
      const Outcome outcome = ImportIn(*platform);
      // A failed call need not fail the import. Status 0 demands the whole tree and any other
      // status the untouched one, so a mixture of the two is wrong either way.
      EXPECT_EQ(platform->Tree(), outcome.status == 0 ? whole : before) << outcome.message;
      EXPECT_EQ(platform->OpenHandles(), 0);
    }
    SCOPED_TRACE("interrupted before call " + std::to_string(nth));
    std::unique_ptr<MemoryPlatform> platform = Sources();
    platform->CatchInterruptions();
    platform->InterruptBeforeCall(nth);
    const Outcome outcome = ImportIn(*platform);
    // An interruption, unlike a failed call, may not be absorbed: wherever it comes, even before
    // the last call, the import has to report it and leave the first tree.
    EXPECT_EQ(outcome.status, -2);
    EXPECT_EQ(platform->Tree(), before);
  }
}

}  // namespace
}  // namespace sidstar
