// src/platform/posix: the POSIX backend, where the system's own headers may be seen.
#include "platform/posix/packed_names.h"

#include <algorithm>

#include "platform/path_rules.h"

namespace sidstar {

void PackedNames::Reserve(size_t count, size_t bytes) {
  starts_.reserve(count);
  bytes_.reserve(bytes + count);
}

void PackedNames::Add(std::string_view name) {
  // 32-bit starts reach 4 GiB of names, far beyond any folder; a name past
  // that is left out rather than misplaced.
  if (bytes_.size() + name.size() + 1 > UINT32_MAX) return;
  starts_.push_back(static_cast<uint32_t>(bytes_.size()));
  bytes_.append(name).push_back('\0');
}

void PackedNames::SortInListingOrder() {
  std::sort(starts_.begin(), starts_.end(),
            [this](uint32_t a, uint32_t b) { return ListingOrderLess(At(a), At(b)); });
}

}  // namespace sidstar
