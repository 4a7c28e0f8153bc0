// src/platform/posix: the POSIX backend, where the system's own headers may be seen.
#include "platform/posix/stored_name_cache.h"

#include "platform/path_rules.h"

namespace sidstar {

std::string StoredNameCache::Key(std::string_view folder, std::string_view name) {
  // A backslash never occurs inside a component, so it cannot blur the join.
  std::string key;
  key.reserve(folder.size() + 1 + name.size());
  key.append(folder).push_back('\\');
  key.append(name);
  FoldCase(key);
  return key;
}

const std::string* StoredNameCache::Find(std::string_view folder, std::string_view name) const {
  const auto found = stored_.find(Key(folder, name));
  return found == stored_.end() ? nullptr : &found->second;
}

void StoredNameCache::Remember(std::string_view folder, std::string_view name,
                               std::string_view stored) {
  if (stored_.size() >= kCapacity) stored_.clear();
  stored_.insert_or_assign(Key(folder, name), std::string(stored));
}

void StoredNameCache::Forget(std::string_view folder, std::string_view name) {
  stored_.erase(Key(folder, name));
}

}  // namespace sidstar
