// Test helpers shared by the tests of the system backends.
#ifndef SIDSTAR_PLATFORM_PLATFORM_TESTING_H_
#define SIDSTAR_PLATFORM_PLATFORM_TESTING_H_

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/system_platform.h"

namespace sidstar {

// Everything a file holds from its position on, read in small pieces.
inline std::string ReadAll(File& file) {
  std::string content;
  char buffer[7];
  while (size_t got = file.Read(buffer, sizeof buffer)) content.append(buffer, got);
  return content;
}

// Every entry of a listing, in the order the listing gives them.
inline std::vector<std::pair<std::string, uint32_t>> ListAll(
    Platform& platform, const std::string& pattern,
    ListingDetail detail = ListingDetail::kAttributes) {
  std::vector<std::pair<std::string, uint32_t>> entries;
  ListingEntry entry;
  auto listing = platform.OpenListing(pattern, entry, detail);
  if (!listing) return entries;
  do {
    entries.emplace_back(entry.name, entry.attributes);
  } while (listing->Next(entry));
  return entries;
}

// The system backend with its notices kept for the test instead of shown, so
// no message box waits for a click in the middle of a test run.
class NoticeKeepingPlatform : public Platform {
 public:
  std::unique_ptr<Listing> OpenListing(const std::string& pattern, ListingEntry& first,
                                       ListingDetail detail) override {
    return system_->OpenListing(pattern, first, detail);
  }
  std::unique_ptr<File> OpenForReading(const std::string& path) override {
    return system_->OpenForReading(path);
  }
  std::unique_ptr<File> OpenExistingForWriting(const std::string& path) override {
    return system_->OpenExistingForWriting(path);
  }
  std::unique_ptr<File> CreateNewForWriting(const std::string& path) override {
    return system_->CreateNewForWriting(path);
  }
  bool MakeFolder(const std::string& path) override { return system_->MakeFolder(path); }
  bool SetArchiveAttribute(const std::string& path) override {
    return system_->SetArchiveAttribute(path);
  }
  bool RemoveFile(const std::string& path) override { return system_->RemoveFile(path); }
  bool RemoveFolder(const std::string& path) override { return system_->RemoveFolder(path); }
  void ShowNotice(const std::string& text) override { notices_.push_back(text); }
  bool LockWorkingFolder() override { return system_->LockWorkingFolder(); }
  void CatchInterruptions() override { system_->CatchInterruptions(); }
  void CheckInterruption() override { system_->CheckInterruption(); }
  int EndInterrupted() override { return system_->EndInterrupted(); }

  // The notices kept since the last call.
  std::vector<std::string> TakeNotices() { return std::exchange(notices_, {}); }

 private:
  std::unique_ptr<Platform> system_ = MakeSystemPlatform();
  std::vector<std::string> notices_;
};

}  // namespace sidstar

#endif  // SIDSTAR_PLATFORM_PLATFORM_TESTING_H_
