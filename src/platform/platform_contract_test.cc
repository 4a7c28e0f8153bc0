// The contract of platform.h, held alike to every backend: the in-memory file
// system that the fault sweep, the fuzz target and most tests stand on, and
// the system's own backend (POSIX, or Win32 under Windows or wine) on a real
// temporary folder. What only one backend does is tested beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testing/error_testing.h"
#include "testing/memory_platform.h"
#include "testing/platform_testing.h"
#include "testing/scoped_working_folder.h"

namespace sidstar {
namespace {

using Entries = std::vector<std::pair<std::string, uint32_t>>;

// A backend and the means to put entries in front of it and look at them,
// on "\"-separated paths.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual Platform& Get() = 0;
  virtual void AddFile(const std::string& path, const std::string& content) = 0;
  virtual void AddFolder(const std::string& path) = 0;
  virtual void MakeReadOnly(const std::string& path) = 0;
  virtual std::optional<std::string> Content(const std::string& path) = 0;
  virtual bool Exists(const std::string& path) = 0;
  // Whether listings come in folded order; the Win32 backend gives the file
  // system's order.
  virtual bool ListsInFoldedOrder() const = 0;
};

class MemoryBackend : public Backend {
 public:
  Platform& Get() override { return platform_; }
  void AddFile(const std::string& path, const std::string& content) override {
    platform_.AddFile(path, content);
  }
  void AddFolder(const std::string& path) override { platform_.AddFolder(path); }
  void MakeReadOnly(const std::string& path) override {
    platform_.SetListedAttributes(path, kAttributeArchive | kAttributeReadOnly);
  }
  std::optional<std::string> Content(const std::string& path) override {
    return platform_.FileContent(path);
  }
  bool Exists(const std::string& path) override { return platform_.Exists(path); }
  bool ListsInFoldedOrder() const override { return true; }

 private:
  MemoryPlatform platform_;
};

class SystemBackend : public Backend {
 public:
  Platform& Get() override { return platform_; }
  void AddFile(const std::string& path, const std::string& content) override {
    test_support::PutTreeFile(path, content);
  }
  void AddFolder(const std::string& path) override { test_support::PutTreeFolder(path); }
  void MakeReadOnly(const std::string& path) override { test_support::MakeTreeReadOnly(path); }
  std::optional<std::string> Content(const std::string& path) override {
    return test_support::TreeFileContent(path);
  }
  bool Exists(const std::string& path) override { return test_support::TreeEntryExists(path); }
#if defined(_WIN32)
  bool ListsInFoldedOrder() const override { return false; }
#else
  bool ListsInFoldedOrder() const override { return true; }
#endif

 private:
  test_support::ScopedWorkingFolder folder_;
  NoticeKeepingPlatform platform_;
};

enum class BackendKind { kMemory, kSystem };

class PlatformContractTest : public testing::TestWithParam<BackendKind> {
 protected:
  PlatformContractTest() {
    if (GetParam() == BackendKind::kMemory) {
      backend_ = std::make_unique<MemoryBackend>();
    } else {
      backend_ = std::make_unique<SystemBackend>();
    }
  }

  Platform& platform() { return backend_->Get(); }

  // A listing in the order the contract fixes where the backend keeps it.
  Entries Listed(const std::string& pattern, ListingDetail detail = ListingDetail::kAttributes) {
    Entries entries = ListAll(platform(), pattern, detail);
    if (!backend_->ListsInFoldedOrder()) std::sort(entries.begin(), entries.end());
    return entries;
  }

  std::unique_ptr<Backend> backend_;
};

TEST_P(PlatformContractTest, NamesCompareWithoutCaseAndCreationKeepsItsSpelling) {
  backend_->AddFolder("Sid_Star");
  auto created = platform().CreateNewForWriting("sid_star\\XAV_sid_star_AB.dat");
  ASSERT_NE(created, nullptr);
  created->Write("abc", 3);
  created->Close();
  EXPECT_EQ(platform().CreateNewForWriting("SID_STAR\\xav_sid_star_ab.dat"), nullptr);
  EXPECT_EQ(backend_->Content("Sid_Star\\XAV_sid_star_AB.dat"), "abc");
  EXPECT_EQ(Listed("Sid_Star\\*.dat"), (Entries{{"XAV_sid_star_AB.dat", 32}}));
  auto reopened = platform().OpenExistingForWriting("sid_star\\XAV_sid_star_ab.dat");
  EXPECT_EQ(reopened->SeekToEnd(), 3u);
  reopened->Write("de", 2);
  reopened->Close();
  EXPECT_EQ(backend_->Content("Sid_Star\\XAV_sid_star_AB.dat"), "abcde");
  EXPECT_EQ(ReadAll(*platform().OpenForReading("sid_star\\xav_SID_STAR_ab.dat")), "abcde");
}

// A file created in a folder the caller made, at any depth, keeps its
// spelling and is found in any; its exact name is never created twice.
TEST_P(PlatformContractTest, CreatesInAFolderOfItsOwnAtAnyDepth) {
  ASSERT_TRUE(platform().CreateFolder("new"));
  ASSERT_TRUE(platform().CreateFolder("new\\sid"));
  auto created = platform().CreateNewInOwnFolder("new\\sid\\KAAA.txt");
  ASSERT_NE(created, nullptr);
  created->Write("abc", 3);
  created->Close();
  EXPECT_EQ(platform().CreateNewInOwnFolder("new\\sid\\KAAA.txt"), nullptr);
  EXPECT_EQ(backend_->Content("new\\sid\\KAAA.txt"), "abc");
  EXPECT_EQ(ReadAll(*platform().OpenForReading("NEW\\Sid\\kaaa.TXT")), "abc");
  EXPECT_EQ(ErrorOf([&] { platform().CreateNewInOwnFolder("new\\none\\a.txt"); }), 3);
}

TEST_P(PlatformContractTest, FailedOpeningsCarryTheirErrorNumbers) {
  backend_->AddFolder("sid");
  backend_->AddFolder("sid\\x.txt");
  backend_->AddFile("sid\\a.txt", "a");
  struct Case {
    const char* path;
    int32_t error;  // reading and writing alike
  } cases[] = {
      {"sid\\missing.txt", 2},  // the region writer creates only on 2
      {"nosuch\\a.txt", 3},     // a missing folder on the way
      {"sid\\a.txt\\b", 3},     // a file on the way
      {"sid\\x.txt", 5},        // a folder is no file
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf([&] { platform().OpenForReading(c.path); }), c.error) << c.path;
    EXPECT_EQ(ErrorOf([&] { platform().OpenExistingForWriting(c.path); }), c.error) << c.path;
  }
  EXPECT_EQ(ErrorOf([&] { platform().CreateNewForWriting("nosuch\\a.dat"); }), 3);
  EXPECT_EQ(ErrorOf([&] { platform().CreateFolder("nosuch\\site"); }), 3);
  EXPECT_EQ(ErrorOf([&] { platform().CreateFolder("sid\\a.txt\\site"); }), 3);
  EXPECT_FALSE(platform().CreateFolder("SID"));
}

TEST_P(PlatformContractTest, AppendsAfterTheEndAndCutsBack) {
  struct Case {
    std::string content;
    std::string appended;
    uint64_t cut_to;
    std::string expected;  // after one more byte "d" where the file was cut
  } cases[] = {
      {std::string(300, 'a'), "bc", 10, "aaaaaaaaaad"},
      {"0123456789", "abc", 4, "0123d"},
  };
  for (const Case& c : cases) {
    backend_->AddFile("r.dat", c.content);
    auto file = platform().OpenExistingForWriting("R.DAT");
    EXPECT_EQ(file->SeekToEnd(), c.content.size());
    file->Write(c.appended.data(), c.appended.size());
    EXPECT_EQ(file->SeekToEnd(), c.content.size() + c.appended.size());
    file->Truncate(c.cut_to);
    file->Write("d", 1);  // the position stays where the file was cut
    file->Close();
    EXPECT_EQ(ReadAll(*platform().OpenForReading("r.dat")), c.expected);
    EXPECT_EQ(backend_->Content("r.dat"), c.expected);
  }
}

TEST_P(PlatformContractTest, ListsMatchingNamesWithTheirAttributeWords) {
  backend_->AddFolder("sid");
  backend_->AddFile("sid\\b.txt", "");
  backend_->AddFile("sid\\A.TXT", "");
  backend_->AddFile("sid\\c.dat", "");
  backend_->AddFile("sid\\r.txt", "");
  backend_->MakeReadOnly("sid\\r.txt");
  backend_->AddFolder("sid\\sub.txt");
  EXPECT_EQ(Listed("SID\\*.txt"),
            (Entries{{"A.TXT", 32}, {"b.txt", 32}, {"r.txt", 33}, {"sub.txt", 16}}));
  Entries names;
  for (const auto& [name, attributes] : Listed("sid\\*.*", ListingDetail::kNamesOnly)) {
    if (name != "." && name != "..") names.emplace_back(name, 0);
  }
  EXPECT_EQ(names,
            (Entries{{"A.TXT", 0}, {"b.txt", 0}, {"c.dat", 0}, {"r.txt", 0}, {"sub.txt", 0}}));
  ListingEntry entry;
  EXPECT_EQ(platform().OpenListing("sid\\*.none", entry, ListingDetail::kNamesOnly), nullptr);
  EXPECT_EQ(platform().OpenListing("star\\*.txt", entry, ListingDetail::kNamesOnly), nullptr);
}

TEST_P(PlatformContractTest, ManagesFoldersAndAttributes) {
  EXPECT_TRUE(platform().MakeFolder("Sid_Star"));
  EXPECT_FALSE(platform().MakeFolder("sid_star"));
  backend_->AddFile("Sid_Star\\r.dat", "x");
  backend_->MakeReadOnly("Sid_Star\\r.dat");
  backend_->AddFolder("Sid_Star\\sub");
  EXPECT_FALSE(platform().RemoveFolder("Sid_Star"));     // not empty
  EXPECT_FALSE(platform().RemoveFile("Sid_Star\\sub"));  // a folder is no file
  EXPECT_TRUE(platform().SetArchiveAttribute("sid_star\\R.dat"));
  EXPECT_EQ(Listed("Sid_Star\\r.dat"), (Entries{{"r.dat", 32}}));
  EXPECT_TRUE(platform().RemoveFile("Sid_Star\\r.dat"));
  EXPECT_TRUE(platform().RemoveFolder("Sid_Star\\sub"));
  EXPECT_TRUE(platform().RemoveFolder("Sid_Star"));
  EXPECT_FALSE(backend_->Exists("Sid_Star"));
}

TEST_P(PlatformContractTest, RenamesAFileOverAnotherWithinItsFolder) {
  backend_->AddFolder("site");
  backend_->AddFile("site\\.page.part", "new");
  backend_->AddFile("site\\page.html", "old");
  EXPECT_TRUE(platform().RenameFile("site\\.page.part", "site\\page.html"));
  EXPECT_FALSE(backend_->Exists("site\\.page.part"));
  EXPECT_EQ(backend_->Content("site\\page.html"), "new");
  EXPECT_FALSE(backend_->Exists("page.html"));  // in its folder, not the working one
  EXPECT_EQ(Listed("site\\*.*tml"), (Entries{{"page.html", 32}}));
  EXPECT_FALSE(platform().RenameFile("site\\missing", "site\\other"));
  backend_->AddFolder("site\\sub");
  EXPECT_FALSE(platform().RenameFile("site\\page.html", "site\\sub"));  // no folder replaced
  EXPECT_TRUE(backend_->Exists("site\\page.html"));
}

// A tree built beside its place and renamed into it whole: never over an
// entry already there, empty folder included, in any letter case.
TEST_P(PlatformContractTest, RenamesAFolderOnlyToANameNotTaken) {
  backend_->AddFolder("out");
  backend_->AddFolder("out\\.new.part");
  backend_->AddFolder("out\\.new.part\\sid");
  backend_->AddFile("out\\.new.part\\sid\\KDEN.txt", "P|A|ALL|");
  EXPECT_TRUE(platform().RenameFolder("out\\.new.part", "out\\new"));
  EXPECT_EQ(backend_->Content("out\\new\\sid\\KDEN.txt"), "P|A|ALL|");
  EXPECT_FALSE(backend_->Exists("out\\.new.part"));
  backend_->AddFolder("out\\other");
  backend_->AddFolder("out\\Taken");
  backend_->AddFile("out\\file", "x");
  EXPECT_FALSE(platform().RenameFolder("out\\other", "out\\taken"));
  EXPECT_FALSE(platform().RenameFolder("out\\other", "out\\file"));
  EXPECT_FALSE(platform().RenameFolder("out\\file", "out\\free"));  // no folder
  EXPECT_FALSE(platform().RenameFolder("out\\missing", "out\\free"));
  EXPECT_TRUE(backend_->Exists("out\\other"));
  EXPECT_EQ(backend_->Content("out\\file"), "x");
}

// Pages written one after another into one folder, each beside its final
// name and renamed in: the names the folder had and those the writer made
// are found in any letter case, as between unrelated calls.
TEST_P(PlatformContractTest, RenamesPagesItWroteInTurn) {
  backend_->AddFolder("site");
  backend_->AddFile("site\\Old.html", "old");
  const auto write_page = [&](const std::string& part, const std::string& page) {
    std::unique_ptr<File> file = platform().CreateNewForWriting("site\\" + part);
    ASSERT_NE(file, nullptr);
    file->Write(page.data(), page.size());
    file->Close();
    EXPECT_TRUE(platform().RenameFile("site\\" + part, "site\\" + page));
  };
  write_page(".a.part", "OLD.html");
  write_page(".b.part", "new.html");
  EXPECT_EQ(platform().CreateNewForWriting("site\\NEW.HTML"), nullptr);  // there already
  write_page(".c.part", "New.html");
  EXPECT_FALSE(platform().RenameFile("site\\.a.part", "site\\gone.html"));  // renamed before
  Entries pages = Listed("site\\*.html");  // in the order of the system's listing
  std::sort(pages.begin(), pages.end());
  EXPECT_EQ(pages, (Entries{{"Old.html", 32}, {"new.html", 32}}));
  EXPECT_EQ(backend_->Content("site\\Old.html"), "OLD.html");
  EXPECT_EQ(backend_->Content("site\\new.html"), "New.html");
}

INSTANTIATE_TEST_SUITE_P(Backends, PlatformContractTest,
                         testing::Values(BackendKind::kMemory, BackendKind::kSystem),
                         [](const testing::TestParamInfo<BackendKind>& info) {
                           return info.param == BackendKind::kMemory ? "InMemory" : "System";
                         });

}  // namespace
}  // namespace sidstar
