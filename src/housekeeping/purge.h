// Empties and removes an output folder tree before a run re-creates it.
#ifndef SIDSTAR_HOUSEKEEPING_PURGE_H_
#define SIDSTAR_HOUSEKEEPING_PURGE_H_

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace sidstar {

// The purge's listing record, named as the runtime library's search record
// is: what ListingEntry holds, copied as each entry is taken.
struct TSearchRec {
  std::string name;
  uint32_t attributes = 0;
};

// Deletes every entry below `path` depth first and removes each folder after
// its entries. An entry whose attribute word is exactly 16 is purged as a
// folder; any other is deleted as a file, after its attributes are set to the
// archive bit alone unless they are exactly 32. Each entry that cannot be
// deleted gets the notice "Could NOT delete <path>" and the purge goes on.
// ".", ".." and the empty name are skipped. Never descends through a link.
// Always returns true: the run re-creates the folder once it returned, and
// learns from that creation, not from here, whether anything was left.
bool PurgeFolder(Platform& platform, const std::string& path);

}  // namespace sidstar

#endif  // SIDSTAR_HOUSEKEEPING_PURGE_H_
