// src/platform/posix: the POSIX backend, where the system's own headers may be seen.
// Walking backslash paths on POSIX: one component at a time with openat()
// from the working directory, names looked up without regard to ASCII case
// (the exact name first), and never through a symbolic link where the caller
// says so.
#ifndef SIDSTAR_PLATFORM_POSIX_POSIX_WALK_H_
#define SIDSTAR_PLATFORM_POSIX_POSIX_WALK_H_

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/posix/stored_name_cache.h"
#include "platform/posix/unique_fd.h"

namespace sidstar::posix {

// A folder reached by a walk from the working directory, which is not owned
// and so kept apart as AT_FDCWD, or lent by a HeldFolder or by the platform's
// root folder.
struct Folder {
  UniqueFd owned;
  int borrowed = -1;
  std::string path;  // the components walked, as given; names it for the name cache
  int Get() const {
    if (owned.Get() >= 0) return owned.Get();
    return borrowed >= 0 ? borrowed : AT_FDCWD;
  }
};

// The descriptor of the folder that the last walk of one kind reached, kept
// so that the next path through the same folder needs no walk: a run opens
// every source in "sid" or "star" twice and every region file in "Sid_Star".
struct HeldFolder {
  std::string path;  // the folder part of the paths it serves, exactly as given
  UniqueFd fd;
  // Every name in the folder by its case-folded form, each with the spelling
  // that a lookup finds (the first in listing order), as one scan found them,
  // with the names this program created there since: finding a name in any
  // spelling, or finding it absent, costs one scan of the folder in all, not
  // one per name, however many names the folder holds. Its memory is that of
  // the names, which in the output folder are the region files of the run.
  // Empty until that scan.
  std::optional<std::unordered_map<std::string, std::string>> stored_by_folded;
  void Drop() {
    fd.Reset();
    path.clear();
    stored_by_folded.reset();
  }
};

// Reads the names of the held folder, unless they are read or no folder is
// held. Returns 0, or the errno of a failed scan (the names stay unread).
int ReadHeldFolderNames(HeldFolder& hold);

// Whether the held folder is known to have no entry named `name` in any
// letter case: reads its names at the first call, and answers false (not
// known) when it cannot. Returns the errno of a failed scan as `error`.
bool KnownAbsentFromHeldFolder(HeldFolder& hold, std::string_view name, int& error);

// The stored spelling of `name` in the held folder as its names were last
// read, or null when they were not read or hold no spelling of it.
const std::string* StoredSpellingInHeldFolder(const HeldFolder& hold, std::string_view name);

// Notes a name this program just created in the held folder.
void NoteCreatedInHeldFolder(HeldFolder& hold, std::string_view name);

// Notes that this program just renamed the entry `from` of the held folder
// to `to` (both as stored).
void NoteRenamedInHeldFolder(HeldFolder& hold, std::string_view from, std::string_view to);

// Whether a component can name an entry: not empty, ".", "..", and holding
// no "/" or NUL.
bool IsSafeComponent(std::string_view component);

// The components of a backslash path. Raises 3 for a component that can name
// no entry: empty, ".", "..", or holding "/" or NUL.
std::vector<std::string_view> CheckedComponents(std::string_view path);

// Calls `take` with each name of a folder, skipping "." and "..", and
// `unnameable` with each name that no backslash path can name. Returns 0, or
// the errno of the failure: a folder that cannot be read to its end must not
// pass for one with fewer names.
template <typename Take, typename Unnameable>
int ForEachEntryName(int folder, Take take, Unnameable unnameable) {
  const int copy = folder == AT_FDCWD ? open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                      : openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (copy < 0) return errno;
  DIR* dir = fdopendir(copy);
  if (dir == nullptr) {
    const int error = errno;
    close(copy);
    return error;
  }
  int error = 0;
  while (true) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (entry == nullptr) {
      error = errno;
      break;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (name.find('\\') != std::string_view::npos) {
      unnameable(name);
    } else {
      take(name);
    }
  }
  closedir(dir);
  return error;
}

// The same, skipping the names that no backslash path can name.
template <typename Take>
int ForEachName(int folder, Take take) {
  return ForEachEntryName(folder, take, [](std::string_view) {});
}

// Opens the first `count` folders of `parts` one after the other, from the
// folder `root` (the working directory when AT_FDCWD). Raises 3 for a folder
// on the way that is missing or not a folder.
Folder OpenFolders(StoredNameCache& names, const std::vector<std::string_view>& parts, size_t count,
                   bool follow, int root = AT_FDCWD);

// The last component of a path, looked up in the folder that holds it.
struct Located {
  Folder parent;
  std::string name;  // the stored name when `exists`, else as given
  bool exists = false;
};

// The folder that holds the last component of `parts`: lent by `hold` when
// it holds that folder, else walked to from `root` and then held by `hold`,
// if given.
Folder ReachParent(StoredNameCache& names, const std::vector<std::string_view>& parts, bool follow,
                   HeldFolder* hold, int root = AT_FDCWD);

// Walks to the folder that holds the last component of `path` and looks that
// component up. `follow` says whether links are followed on the way and by
// the lookup's status. With `hold`, the folder is taken from, or kept in, it,
// and once its names are read they answer the lookup without a scan.
// Paths start at `root`.
Located Locate(StoredNameCache& names, const std::string& path, bool follow,
               HeldFolder* hold = nullptr, int root = AT_FDCWD);

}  // namespace sidstar::posix

#endif  // SIDSTAR_PLATFORM_POSIX_POSIX_WALK_H_
