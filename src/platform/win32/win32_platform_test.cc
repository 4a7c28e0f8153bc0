// src/platform/win32: the Win32 backend, where <windows.h> may be seen.
// The Win32 backend on real temporary folders (under Windows, or wine).
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "convert/region_writer.h"
#include "platform/win32/win32_names.h"
#include "testing/error_testing.h"
#include "testing/platform_testing.h"
#include "testing/real_folder.h"
#include "testing/scoped_working_folder.h"
#include "testing/win32/win32_tree.h"

namespace sidstar {
namespace {

using namespace test_support;

class Win32PlatformTest : public ::testing::Test {
 protected:
  ScopedWorkingFolder folder_;
  NoticeKeepingPlatform platform_;
};

TEST_F(Win32PlatformTest, DevicesAreRefused) {
  // Missing files and folders, and folders, as on every backend (the
  // contract); a device is refused too, as it could block.
  EXPECT_EQ(ErrorOf([&] { platform_.OpenForReading("NUL"); }), 5);
  EXPECT_EQ(ErrorOf([&] { platform_.OpenExistingForWriting("NUL"); }), 5);
}

// The number and, in words, the cause of the EInOutError that `action`
// raises; empty when it raises none.
std::string CauseOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EInOutError& error) {
    return std::to_string(error.Number()) + " " + ErrorInWords(error);
  }
  return "";
}

bool ExistsVerbatim(const std::string& path) {
  return GetFileAttributesW(VerbatimPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Files that WSL or a "\\?\" path made under names Windows takes for
// devices: the system would open the device for any other path to them, so
// none is opened, deleted, renamed to or made. The sources' listing stops,
// naming the file; the reset's lists it; every opening, and a listing of
// the name itself, says why it refuses.
TEST_F(Win32PlatformTest, NamesThatWindowsTakesForDevicesAreNeverOpened) {
  const char* const devices[] = {"COM1.txt", "nul.txt", "LPT1.TXT"};
  for (size_t i = 0; i < std::size(devices); ++i) {
    const std::string device = devices[i], folder = "sid" + std::to_string(i);
    MakeFolders(folder);
    WriteFile(folder + "\\ABCD.txt", "real");
    PutFileWide(VerbatimPath(folder + "\\" + device), "file");
    std::vector<std::string> names;
    const std::string failure = FailureMessageOf([&] {
      ListingEntry entry;
      auto listing = platform_.OpenListing(folder + "\\*.txt", entry, ListingDetail::kNamesOnly);
      do {
        names.push_back(entry.name);
      } while (listing->Next(entry));
    });
    EXPECT_EQ(failure,
              "Could NOT use " + folder + "\\" + device + ": Windows takes its name for a device");
    EXPECT_LE(names.size(), 1u);
    ListingEntry first, next;
    auto listing = platform_.OpenListing(folder + "\\*.txt", first, ListingDetail::kAttributes);
    ASSERT_NE(listing, nullptr);
    ASSERT_TRUE(listing->Next(next));
    EXPECT_EQ(std::set<std::string>({first.name, next.name}),
              std::set<std::string>({"ABCD.txt", device}));
    const std::string path = folder + "\\" + device;
    const std::string refused = "5 Windows takes the name for a device";
    EXPECT_EQ(CauseOf([&] { platform_.OpenForReading(path); }), refused);
    EXPECT_EQ(CauseOf([&] { platform_.OpenExistingForWriting(path); }), refused);
    EXPECT_EQ(CauseOf([&] { platform_.LockFile(path); }), refused);
    EXPECT_EQ(CauseOf([&] { platform_.OpenListing(path, first, ListingDetail::kAttributes); }),
              refused);
    EXPECT_FALSE(platform_.RemoveFile(path));
    EXPECT_FALSE(platform_.SetArchiveAttribute(path));
    EXPECT_FALSE(platform_.RenameFile(folder + "\\ABCD.txt", folder + "\\COM2.txt"));
    EXPECT_TRUE(ExistsVerbatim(path));
    EXPECT_EQ(ReadFile(folder + "\\ABCD.txt"), "real");
  }
  EXPECT_EQ(CauseOf([&] { platform_.CreateNewForWriting("sid0\\AUX.dat"); }),
            "5 Windows takes the name for a device");
  EXPECT_EQ(CauseOf([&] { platform_.CreateFolder("sid0\\con"); }),
            "5 Windows takes the name for a device");
  EXPECT_FALSE(platform_.RenameFolder("sid1", "PRN"));
  for (const char* made : {"sid0\\AUX.dat", "sid0\\con", "PRN"}) EXPECT_FALSE(ExistsVerbatim(made));
  // Only a path's last component is taken for a device: a folder so named
  // holds files like any other.
  MakeFolderWide(VerbatimPath("COM3"));
  PutFileWide(VerbatimPath("COM3\\ABCD.txt"), "inside");
  EXPECT_EQ(ReadAll(*platform_.OpenForReading("COM3\\ABCD.txt")), "inside");
}

TEST_F(Win32PlatformTest, FileHeldOpenByAnotherProgramIsNeitherOpenedNorDeleted) {
  MakeFolders("sid");
  MakeFolders("Sid_Star");
  WriteFile("sid\\ABCD.txt", "P|A|1\r");
  WriteFile("Sid_Star\\XAV_sid_star_AB.dat", "[EARLIER]\r\n");
  {
    HeldOpenFile source("sid\\ABCD.txt");
    HeldOpenFile region("Sid_Star\\XAV_sid_star_AB.dat");
    EXPECT_EQ(ErrorOf([&] { platform_.OpenForReading("sid\\ABCD.txt"); }), 32);
    RegionWriter writer(platform_);
    EXPECT_EQ(ErrorOf([&] { writer.OpenAppendOrCreate("sid_star\\XAV_sid_star_AB.dat"); }), 32);
    EXPECT_FALSE(platform_.RemoveFile("sid\\ABCD.txt"));
  }
  EXPECT_EQ(ReadFile("Sid_Star\\XAV_sid_star_AB.dat"), "[EARLIER]\r\n");
  EXPECT_TRUE(platform_.RemoveFile("sid\\ABCD.txt"));
  EXPECT_FALSE(Exists("sid\\ABCD.txt"));
}

TEST_F(Win32PlatformTest, OpenFilesShareReadingOnly) {
  WriteFile("source.txt", "s");
  WriteFile("region.dat", "r");
  auto source = platform_.OpenForReading("source.txt");
  EXPECT_EQ(ReadAll(*platform_.OpenForReading("source.txt")), "s");
  EXPECT_EQ(ErrorOf([&] { platform_.OpenExistingForWriting("source.txt"); }), 32);
  auto region = platform_.OpenExistingForWriting("region.dat");
  EXPECT_EQ(ReadFile("region.dat"), "r");  // a reader that lets the writer go on
  EXPECT_EQ(ErrorOf([&] { platform_.OpenExistingForWriting("region.dat"); }), 32);
  EXPECT_FALSE(platform_.RemoveFile("region.dat"));
}

// Windows will not delete a read-only file; the archive attribute alone,
// set through the entry, lets it go.
TEST_F(Win32PlatformTest, ReadOnlyFilesAreDeletedOnlyOnceTheAttributeIsCleared) {
  MakeFolders("Sid_Star");
  WriteFile("Sid_Star\\r.dat", "x");
  SetAttributes("Sid_Star\\r.dat", 1);
  EXPECT_FALSE(platform_.RemoveFile("Sid_Star\\r.dat"));  // read-only
  EXPECT_FALSE(platform_.RemoveFile("Sid_Star"));         // a folder is no file
  EXPECT_TRUE(platform_.SetArchiveAttribute("Sid_Star\\r.dat"));
  EXPECT_EQ(Attributes("Sid_Star\\r.dat"), 32u);
  EXPECT_TRUE(platform_.RemoveFile("Sid_Star\\r.dat"));
}

// The system also matches patterns against 8.3 aliases (ABCD.txt~ has one
// like ABCD~1.TXT): only long names may match, in the passes and the reset.
TEST_F(Win32PlatformTest, ListingsMatchLongNamesOnly) {
  MakeFolders("sid");
  MakeFolders("star");
  for (const char* name : {"ABCD.txt", "ABCD.txt~", "ABCD.txt1", "ABCD.txtold"}) {
    WriteFile(std::string("sid\\") + name, "");
  }
  WriteFile("star\\EFGH.txt~", "");
  for (ListingDetail detail : {ListingDetail::kNamesOnly, ListingDetail::kAttributes}) {
    ListingEntry first;
    auto listing = platform_.OpenListing("sid\\*.txt", first, detail);
    ASSERT_NE(listing, nullptr);
    EXPECT_EQ(first.name, "ABCD.txt");
    ListingEntry next;
    EXPECT_FALSE(listing->Next(next)) << next.name;
    EXPECT_EQ(platform_.OpenListing("star\\*.txt", first, detail), nullptr);
  }
}

// The lock belongs to the handle that took it: taken once, it is refused to
// every later taker, in this process too, until its holder ends; the file
// it leaves blocks nobody.
TEST_F(Win32PlatformTest, WorkingFolderLockIsTakenOnce) {
  {
    NoticeKeepingPlatform holder;
    EXPECT_EQ(holder.LockWorkingFolder("Sid_Star.lock"), RunLock::kTaken);
    EXPECT_EQ(holder.LockWorkingFolder("Sid_Star.lock"), RunLock::kHeldElsewhere);
    EXPECT_EQ(platform_.LockWorkingFolder("Sid_Star.lock"), RunLock::kHeldElsewhere);
  }
  EXPECT_EQ(platform_.LockWorkingFolder("Sid_Star.lock"), RunLock::kTaken);
  EXPECT_EQ(Attributes("Sid_Star.lock") & kAttributeDirectory, 0u);
}

// A source whose name the code page cannot hold is never read under a
// best-fit spelling (ABC\u010E.txt as ABCD.txt): the listing stops, naming
// it. The reset's listing gives it a spelling that reaches it.
TEST_F(Win32PlatformTest, NamesOutsideTheCodePageAreNeverSpelledAsOthers) {
  MakeFolders("sid");
  WriteFile("sid\\ABCD.txt", "real");
  PutFileWide(L"sid\\ABC\u010E.txt", "other");
  for (const ListingDetail detail : {ListingDetail::kNamesOnly, ListingDetail::kAttributes}) {
    std::vector<std::string> names;
    const std::string failure = FailureMessageOf([&] {
      ListingEntry entry;
      auto listing = platform_.OpenListing("sid\\*.txt", entry, detail);
      do {
        names.push_back(entry.name);
      } while (listing->Next(entry));
    });
    if (detail == ListingDetail::kNamesOnly) {
      EXPECT_EQ(failure,
                "Could NOT use sid\\ABC?.txt: its name holds characters that the ANSI code page "
                "of this system cannot hold");
      EXPECT_LE(names.size(), 1u);
    } else {
      EXPECT_EQ(failure, "");
      ASSERT_EQ(names.size(), 2u);
      const std::string odd = names[0] == "ABCD.txt" ? names[1] : names[0];
      EXPECT_EQ(odd, "ABC<010E>.txt");
      EXPECT_EQ(ReadAll(*platform_.OpenForReading("sid\\" + odd)), "other");
    }
  }
}

// Text is read in the ANSI code page, whichever it is: the code page's own
// bytes for a letter read back as that letter, and UTF-8 is not taken for
// UTF-8 where the code page is another.
TEST_F(Win32PlatformTest, TextReadsInTheAnsiCodePage) {
  const struct {
    const wchar_t* wide;
    const char* utf8;
  } letters[] = {{L"F\u00C9X", "F\u00C9X"}, {L"\u0416UK", "\u0416UK"}, {L"\u20AC5", "\u20AC5"}};
  int held = 0;
  for (const auto& letter : letters) {
    std::string bytes;
    if (!win32::ExactNarrow(letter.wide, bytes)) continue;  // not in this code page
    ++held;
    EXPECT_EQ(platform_.TextInUtf8(bytes), letter.utf8) << letter.utf8;
  }
  EXPECT_GE(held, 1) << "code page " << GetACP();
  if (GetACP() != CP_UTF8) {
    EXPECT_NE(platform_.TextInUtf8("F\xC3\x89X"), "F\u00C9X");
  }
  EXPECT_EQ(platform_.TextInUtf8("ASCII<&>"), "ASCII<&>");
}

// A folder in the lock file's place is refused with a failure naming it.
TEST_F(Win32PlatformTest, WorkingFolderLockRefusesAFolderAsItsFile) {
  MakeFolders("Sid_Star.lock");
  EXPECT_EQ(FailureMessageOf([&] { platform_.LockWorkingFolder("Sid_Star.lock"); }),
            "Could NOT lock Sid_Star.lock: File access denied");
}

TEST_F(Win32PlatformTest, RewindReadsTheSameFileAgain) {
  WriteFile("a.txt", "first");
  auto file = platform_.OpenForReading("a.txt");
  EXPECT_EQ(ReadAll(*file), "first");
  file->Rewind();
  EXPECT_EQ(ReadAll(*file), "first");
}

}  // namespace
}  // namespace sidstar
