// src/platform/posix: the POSIX backend, where the system's own headers may be seen.
#include "platform/posix/posix_walk.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/errors.h"
#include "platform/path_rules.h"
#include "platform/posix/posix_errors.h"

namespace sidstar::posix {
namespace {

// The first name in listing order that equals `component` under case
// folding. False when there is none (`error` ENOENT) or the folder cannot be
// read (`error` its errno).
bool ScanForName(int folder, std::string_view component, std::string& stored, int& error) {
  bool found = false;
  error = ForEachName(folder, [&](std::string_view name) {
    if (FoldedEquals(name, component) && (!found || ListingOrderLess(name, stored))) {
      stored.assign(name);
      found = true;
    }
  });
  if (!found && error == 0) error = ENOENT;
  return found;
}

bool IsEntry(int folder, const std::string& name) {
  struct stat st;
  return fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

struct FoldedLookup {
  bool found;  // an entry of that name exists, in some letter case
  int error;   // 0 when using the stored name worked, else its errno
};

// Looks up an entry whose exact name is absent: the stored spelling that an
// earlier scan found, as long as it still works, else a new scan of the
// folder. `use` tries a stored name and returns 0 or the errno of its failure.
template <typename Use>
FoldedLookup UseFoldedName(StoredNameCache& names, const Folder& folder, std::string_view component,
                           std::string& stored, Use use) {
  if (const std::string* known = names.Find(folder.path, component)) {
    stored = *known;
    const int error = use(stored);
    if (error != ENOENT) return {true, error};
    names.Forget(folder.path, component);
  }
  int scan_error = 0;
  if (!ScanForName(folder.Get(), component, stored, scan_error)) return {false, scan_error};
  names.Remember(folder.path, component, stored);
  return {true, use(stored)};
}

// Opens the folder `component` inside `folder` and moves `folder` there. The
// exact name is tried by opening it, which also tells whether it exists; only
// when it is absent is the name looked up without regard to case.
void EnterFolder(StoredNameCache& names, Folder& folder, std::string_view component, bool follow) {
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW);
  std::string name(component);
  int fd = openat(folder.Get(), name.c_str(), flags);
  int error = fd < 0 ? errno : 0;
  // Followed, a dangling link of the exact name also gives ENOENT; it still wins.
  if (error == ENOENT && !(follow && IsEntry(folder.Get(), name))) {
    error = UseFoldedName(names, folder, component, name, [&](const std::string& stored) {
              fd = openat(folder.Get(), stored.c_str(), flags);
              return fd < 0 ? errno : 0;
            }).error;
  }
  if (error != 0) RaiseOnTheWay(error);
  folder.owned.Reset(fd);
  if (!folder.path.empty()) folder.path.push_back('\\');
  folder.path.append(component);
}

}  // namespace

bool IsSafeComponent(std::string_view component) {
  // A "/" or NUL would let the kernel see a different path than the one named.
  return IsNameableComponent(component) && component.find('/') == std::string_view::npos &&
         component.find('\0') == std::string_view::npos;
}

std::vector<std::string_view> CheckedComponents(std::string_view path) {
  std::vector<std::string_view> parts = SplitPath(path);
  for (std::string_view part : parts) {
    if (!IsSafeComponent(part)) throw EInOutError(kErrorPathNotFound);
  }
  return parts;
}

Folder OpenFolders(StoredNameCache& names, const std::vector<std::string_view>& parts, size_t count,
                   bool follow, int root) {
  Folder folder;
  if (root != AT_FDCWD) folder.borrowed = root;
  for (size_t i = 0; i < count; ++i) EnterFolder(names, folder, parts[i], follow);
  return folder;
}

namespace {

std::string JoinedFolderPart(const std::vector<std::string_view>& parts) {
  std::string joined;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (i > 0) joined.push_back('\\');
    joined.append(parts[i]);
  }
  return joined;
}

}  // namespace

Folder ReachParent(StoredNameCache& names, const std::vector<std::string_view>& parts, bool follow,
                   HeldFolder* hold, int root) {
  const size_t count = parts.size() - 1;
  if (hold == nullptr || count == 0) return OpenFolders(names, parts, count, follow, root);
  std::string folder_path = JoinedFolderPart(parts);
  if (hold->fd.Get() < 0 || hold->path != folder_path) {
    hold->Drop();
    Folder walked = OpenFolders(names, parts, count, follow, root);
    hold->fd = std::move(walked.owned);
    hold->path = std::move(folder_path);
  }
  Folder lent;
  lent.borrowed = hold->fd.Get();
  lent.path = hold->path;
  return lent;
}

int ReadHeldFolderNames(HeldFolder& hold) {
  if (hold.fd.Get() < 0 || hold.stored_by_folded) return 0;
  std::unordered_map<std::string, std::string> names;
  const int error = ForEachName(hold.fd.Get(), [&](std::string_view entry) {
    const auto [it, added] = names.try_emplace(Folded(entry), entry);
    if (!added && ListingOrderLess(entry, it->second)) it->second.assign(entry);
  });
  if (error == 0) hold.stored_by_folded = std::move(names);
  return error;
}

bool KnownAbsentFromHeldFolder(HeldFolder& hold, std::string_view name, int& error) {
  error = ReadHeldFolderNames(hold);
  return hold.stored_by_folded && !hold.stored_by_folded->contains(Folded(name));
}

const std::string* StoredSpellingInHeldFolder(const HeldFolder& hold, std::string_view name) {
  if (!hold.stored_by_folded) return nullptr;
  const auto found = hold.stored_by_folded->find(Folded(name));
  return found == hold.stored_by_folded->end() ? nullptr : &found->second;
}

void NoteCreatedInHeldFolder(HeldFolder& hold, std::string_view name) {
  if (hold.stored_by_folded) hold.stored_by_folded->try_emplace(Folded(name), name);
}

void NoteRenamedInHeldFolder(HeldFolder& hold, std::string_view from, std::string_view to) {
  if (!hold.stored_by_folded) return;
  // Another spelling of `from`, which only another program can have made,
  // goes unseen until the folder is read again.
  hold.stored_by_folded->erase(Folded(from));
  hold.stored_by_folded->insert_or_assign(Folded(to), std::string(to));
}

Located Locate(StoredNameCache& names, const std::string& path, bool follow, HeldFolder* hold,
               int root) {
  const std::vector<std::string_view> parts = CheckedComponents(path);
  Located at{ReachParent(names, parts, follow, hold, root), std::string(parts.back())};
  const int parent = at.parent.Get();
  const int stat_flags = follow ? 0 : AT_SYMLINK_NOFOLLOW;
  const auto look_at = [&](const std::string& name) {
    struct stat status;
    return fstatat(parent, name.c_str(), &status, stat_flags) == 0 ? 0 : errno;
  };
  const int error = look_at(at.name);
  if (error != ENOENT) {
    if (error != 0) RaiseErrno(error);
    at.exists = true;
    return at;
  }
  // Followed, a dangling link of the exact name also gives ENOENT; it still wins.
  if (follow && IsEntry(parent, at.name)) {
    at.exists = true;
    return at;
  }
  // The held folder's names, once read, tell the spelling, or that there is
  // none, without a scan.
  if (hold != nullptr && hold->stored_by_folded) {
    const std::string* known = StoredSpellingInHeldFolder(*hold, parts.back());
    if (known == nullptr) return at;
    if (look_at(*known) == 0) {
      at.exists = true;
      at.name = *known;
      return at;
    }
  }
  std::string stored;
  const FoldedLookup found = UseFoldedName(names, at.parent, parts.back(), stored, look_at);
  if (!found.found && found.error != ENOENT) RaiseErrno(found.error);
  at.exists = found.found;
  if (found.found) at.name = stored;
  return at;
}

}  // namespace sidstar::posix
