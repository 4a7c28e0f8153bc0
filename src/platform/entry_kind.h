// What a path names, seen as the writing modes must see it: without
// following a link, so that a folder they would write into is never one a
// link leads to.
#ifndef SIDSTAR_PLATFORM_ENTRY_KIND_H_
#define SIDSTAR_PLATFORM_ENTRY_KIND_H_

#include <string>

#include "platform/platform.h"

namespace sidstar {

enum class EntryKind { kMissing, kFolder, kLink, kOther };

// The kind of the entry `path` names in `platform`, its last component
// compared as the platform compares names (a listing pattern's '*' and '?'
// match only the name itself); raises the listing's EInOutError.
EntryKind KindOfEntry(Platform& platform, const std::string& path);

}  // namespace sidstar

#endif  // SIDSTAR_PLATFORM_ENTRY_KIND_H_
