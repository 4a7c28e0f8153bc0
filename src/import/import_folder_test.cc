// The folder an import makes, whole or not at all: refused places, and every
// failure and interruption along the way leaving the tree as it was. In
// memory, with faults injected into each call in turn.
#include "import/import_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/path_rules.h"
#include "testing/memory_import.h"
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

Outcome ImportIn(MemoryPlatform& platform, const std::string& dir = "out") {
  Outcome outcome;
  try {
    const Imported imported = ImportXmlFolder(platform, dir);
    outcome.status = imported.status;
    outcome.err = imported.err;
  } catch (const Exception& failure) {
    outcome.message = failure.Message();
  } catch (const EInterrupted&) {
    outcome.status = -2;
  }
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

// The nth call of `operation` that a clean import of Sources() makes, where
// it makes the one on `path`.
uint64_t NthCallOn(Operation operation, const std::string& path) {
  std::unique_ptr<MemoryPlatform> clean = Sources();
  EXPECT_EQ(ImportIn(*clean).status, 0);
  uint64_t nth = 0;
  for (const Call& call : clean->Calls()) {
    if (call.operation != operation) continue;
    ++nth;
    if (call.path == path) return nth;
  }
  ADD_FAILURE() << "no call on " << path;
  return 0;
}

// A folder that cannot be listed is named itself, with the cause.
TEST(ImportFolderTest, NamesTheFolderThatCannotBeSearched) {
  const struct {
    const char* pattern;
    int32_t error;
    const char* said;
  } cases[] = {
      {"xml\\b\\*", kErrorAccessDenied,
       "xml\\b: cannot be searched (access denied); nothing was imported"},
      {"xml\\*", kErrorIoDevice,
       "xml: cannot be searched (the device failed to read or write); nothing was imported"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    std::unique_ptr<MemoryPlatform> platform = Sources();
    platform->FailOperation(Operation::kOpenListing, NthCallOn(Operation::kOpenListing, c.pattern),
                            c.error);
    EXPECT_EQ(ImportIn(*platform).message, c.said);
    EXPECT_EQ(platform->Tree(), Sources()->Tree());
  }
}

// A name holding a backslash, as the POSIX backend lists one (a Windows
// archive unpacked with its folders in the names of its files), can be
// reached by no path: a document or a folder of such a name, which may hold
// any, is refused by its name. Any other file is passed over, as a link is.
TEST(ImportFolderTest, RefusesByNameWhatNoPathCanName) {
  const std::string said =
      ": its name holds a backslash, which sidstar takes for a folder separator, so ";
  const std::string fix = "; rename it, or unpack its archive again with folders\n";
  const std::string file = said + "the file cannot be read" + fix;
  std::unique_ptr<MemoryPlatform> platform = Sources();
  platform->AddListingOnlyEntry("xml\\a", "K\\D\\KDEN.procedures.xml", kAttributeArchive);
  platform->AddListingOnlyEntry("xml", "K\\E", kAttributeDirectory);
  platform->AddListingOnlyEntry("xml", "notes\\2603.txt", kAttributeArchive);
  platform->AddListingOnlyEntry("xml", "L\\M.procedures.xml",
                                kAttributeArchive | kAttributeReparsePoint);
  const std::vector<std::string> before = platform->Tree();
  Outcome outcome = ImportIn(*platform);
  EXPECT_EQ(outcome.status, 1) << outcome.message;
  EXPECT_EQ(outcome.err, "xml\\a\\K\\D\\KDEN.procedures.xml" + file + "xml\\K\\E" + said +
                             "nothing in the folder can be read" + fix +
                             "import refused: 2 problems in 2 files read; out was not made\n");
  EXPECT_EQ(platform->Tree(), before);

  // Such a document alone makes no folder without documents.
  platform = std::make_unique<MemoryPlatform>();
  platform->AddListingOnlyEntry("xml", "K\\KDEN.procedures.xml", kAttributeArchive);
  outcome = ImportIn(*platform);
  EXPECT_EQ(outcome.status, 1) << outcome.message;
  EXPECT_EQ(outcome.err, "xml\\K\\KDEN.procedures.xml" + file +
                             "import refused: 1 problem in 0 files read; out was not made\n");
}

// A temporary folder that cannot be made is said with the cause the system
// gave, in the words of every other failure: a read-only file system, a
// disk without a free inode, ...
TEST(ImportFolderTest, SaysWhyTheTemporaryFolderCannotBeMade) {
  const struct {
    uint64_t nth;  // of the folders made, from then on: the temporary one, its sid, its star
    int32_t error;
    const char* words;
  } cases[] = {
      {1, kErrorWriteProtect, "read-only file system"},
      {1, kErrorDiskFull, "disk full"},
      {1, kErrorAccessDenied, "access denied"},
      {1, kErrorPathNotFound, "a folder on the way is missing or the name is not valid"},
      {2, kErrorDiskFull, "disk full"},
      {3, kErrorWriteProtect, "read-only file system"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.nth) + " " + c.words);
    std::unique_ptr<MemoryPlatform> platform = Sources();
    platform->FailOperation(Operation::kMakeFolder, c.nth, c.error, true);
    EXPECT_EQ(ImportIn(*platform).message,
              std::string("out: cannot be made beside (") + c.words + ")");
    EXPECT_EQ(platform->Tree(), Sources()->Tree());
  }
}

// The memory tree on a file system whose names are at most `longest` bytes
// long: 255 on Linux, 143 on eCryptfs. A longer one is refused as the POSIX
// backend refuses it.
class ShortNamesPlatform : public MemoryPlatform {
 public:
  explicit ShortNamesPlatform(size_t longest) : longest_(longest) {}
  bool DoCreateFolder(const std::string& path) override {
    for (const std::string_view part : SplitPath(path)) {
      if (part.size() > longest_) throw EInOutError(kErrorPathNotFound, kErrorFilenameTooLong);
    }
    return MemoryPlatform::DoCreateFolder(path);
  }

 private:
  size_t longest_;
};

// A DIR as long as a name may be has a temporary name too long by its
// suffix: it is then built under one no longer than DIR, which fits where
// DIR fits, cut where a character ends.
TEST(ImportFolderTest, BuildsALongDirUnderATemporaryNameNoLongerThanIt) {
  const std::string ascii = std::string(120, 'a') + std::string(130, 'b');
  std::string accented = "cycle ";
  for (int i = 0; i < 122; ++i) accented += "\xc3\xa9";  // é
  const std::string fits(244, 'c');                      // its temporary name is 255 bytes long
  const std::string shorter(140, 's');
  const auto hidden = [](std::string_view name, std::string_view suffix) {
    return std::string(".").append(name).append(suffix);
  };
  const struct {
    std::string dir;
    size_t longest;     // a name of the file system
    std::string taken;  // as an import killed outright leaves it
    std::string temporary;
  } cases[] = {
      {ascii, 255, "", hidden(ascii.substr(0, 239), ".importing")},
      {ascii, 255, hidden(ascii.substr(0, 239), ".importing"),
       hidden(ascii.substr(0, 237), ".importing-2")},
      {accented, 255, "", ".cycle .importing"},
      {fits, 255, "", hidden(fits, ".importing")},
      {shorter, 143, "", hidden(shorter.substr(0, 129), ".importing")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.temporary);
    ShortNamesPlatform platform(c.longest);
    platform.AddFile("xml\\KXYZ.procedures.xml", kDocument);
    if (!c.taken.empty()) platform.AddFolder(c.taken);
    const Imported imported = ImportXmlFolder(platform, c.dir);
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_TRUE(platform.Exists(c.dir + "\\sid\\KXYZ.txt"));
    EXPECT_FALSE(platform.Exists(c.temporary));
    bool built_there = false;
    for (const Call& call : platform.Calls()) {
      built_there |= call.operation == Operation::kRenameFolder && call.path == c.temporary;
    }
    EXPECT_TRUE(built_there);
  }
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
