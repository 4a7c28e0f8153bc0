// src/platform/posix: the POSIX backend, where the system's own headers may be seen.
// Remembers which stored name a case-insensitive lookup found, so that a path
// whose letter case differs from the entry's ("sid_star" for "Sid_Star") is
// not resolved by scanning the folder again on every open.
//
// An answer is only a hint: the caller still tries the exact name first and
// checks that the remembered entry exists before using it, and scans again
// when it does not. Entries this program creates never need forgetting:
// a name is only created when no entry matched it, so no remembered name can
// stand for it. A second spelling created by another program during the run,
// sorting before the remembered one, is not seen until the remembered entry
// goes away, as if the lookup had happened just before that creation.
#ifndef SIDSTAR_PLATFORM_POSIX_STORED_NAME_CACHE_H_
#define SIDSTAR_PLATFORM_POSIX_STORED_NAME_CACHE_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sidstar {

class StoredNameCache {
 public:
  // `folder` is the folder's path as the caller walked it; folder paths and
  // names both compare under ASCII case folding, like the file system's.
  // Returns the stored name remembered for `name` in `folder`, or null.
  const std::string* Find(std::string_view folder, std::string_view name) const;

  void Remember(std::string_view folder, std::string_view name, std::string_view stored);

  void Forget(std::string_view folder, std::string_view name);

  // Beyond this many names the cache starts afresh, so memory stays bounded
  // whatever the run looks up.
  static constexpr size_t kCapacity = 256;

 private:
  static std::string Key(std::string_view folder, std::string_view name);

  std::unordered_map<std::string, std::string> stored_;
};

}  // namespace sidstar

#endif  // SIDSTAR_PLATFORM_POSIX_STORED_NAME_CACHE_H_
