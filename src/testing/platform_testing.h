// Test helpers shared by the tests of the system backends.
#ifndef SIDSTAR_TESTING_PLATFORM_TESTING_H_
#define SIDSTAR_TESTING_PLATFORM_TESTING_H_

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/system_platform.h"
#include "testing/forwarding_platform.h"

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
class NoticeKeepingPlatform : public ForwardingPlatform {
 public:
  NoticeKeepingPlatform() : ForwardingPlatform(MakeSystemPlatform()) {}
  void ShowNotice(const std::string& text) override { notices_.push_back(text); }

  // The notices kept since the last call.
  std::vector<std::string> TakeNotices() { return std::exchange(notices_, {}); }

 private:
  std::vector<std::string> notices_;
};

}  // namespace sidstar

#endif  // SIDSTAR_TESTING_PLATFORM_TESTING_H_
