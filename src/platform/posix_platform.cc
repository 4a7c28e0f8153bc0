// The POSIX backend: emulates the Windows file system that sidstar's names
// assume (backslash paths, case-insensitive names, Win32 attribute words and
// error numbers) without ever handing a backslash path to the kernel.
//
// Every path is walked one component at a time with openat() from the working
// directory, except that the folder of the last file read, and the output
// folder while this program changes nothing else, are held open for the next
// path through them: a folder that another program creates meanwhile in
// another spelling is not seen until the held one is let go. Writing, deleting and attribute
// changes open each folder with O_NOFOLLOW and act on the held descriptor, so a symbolic link
// planted in the tree, or swapped in during the run, can redirect nothing outside it.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/packed_names.h"
#include "platform/path_rules.h"
#include "platform/stored_name_cache.h"
#include "platform/system_platform.h"

namespace sidstar {
namespace {

int32_t IoErrorNumber(int error) {
  switch (error) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return 5;
    case ENOMEM:
      return 8;
    case EBUSY:
    case ETXTBSY:
      return 32;
    case ENOSPC:
    case EDQUOT:
      return 112;
    case EEXIST:
      return 183;
    case EFBIG:
      return 223;
    case EIO:
      return 1117;
    case ELOOP:
      return 1921;
    default:
      return error;
  }
}

[[noreturn]] void RaiseErrno(int error) { throw EInOutError(IoErrorNumber(error)); }

// A missing folder on the way is "Invalid filename", not "File not found".
[[noreturn]] void RaiseOnTheWay(int error) {
  throw EInOutError(error == ENOENT ? 3 : IoErrorNumber(error));
}

class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    Reset(other.Release());
    return *this;
  }
  ~UniqueFd() { Reset(); }
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }
  void Reset(int fd = -1) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

// A folder reached by a walk from the working directory, which is not owned
// and so kept apart as AT_FDCWD, or lent by a HeldFolder.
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
  void Drop() {
    fd.Reset();
    path.clear();
  }
};

bool IsSafeComponent(std::string_view component) {
  // A "/" or NUL would let the kernel see a different path than the one named.
  return IsNameableComponent(component) && component.find('/') == std::string_view::npos &&
         component.find('\0') == std::string_view::npos;
}

std::vector<std::string_view> CheckedComponents(std::string_view path) {
  std::vector<std::string_view> parts = SplitPath(path);
  for (std::string_view part : parts) {
    if (!IsSafeComponent(part)) throw EInOutError(3);
  }
  return parts;
}

// Calls `take` with each name of a folder, skipping "." and ".." and names
// that no backslash path can name. Returns 0, or the errno of the failure: a
// folder that cannot be read to its end must not pass for one with fewer names.
template <typename Take>
int ForEachName(int folder, Take take) {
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
    if (name == "." || name == ".." || name.find('\\') != std::string_view::npos) continue;
    take(name);
  }
  closedir(dir);
  return error;
}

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

// Opens the folders named by `parts` one after the other.
Folder OpenFolders(StoredNameCache& names, const std::vector<std::string_view>& parts, size_t count,
                   bool follow) {
  Folder folder;
  for (size_t i = 0; i < count; ++i) EnterFolder(names, folder, parts[i], follow);
  return folder;
}

// The last component of a path, looked up in the folder that holds it.
struct Located {
  Folder parent;
  std::string name;  // the stored name when `exists`, else as given
  bool exists = false;
  // The entry's status as the lookup took it (through a link when the walk
  // follows links), so that opening it needs no second look; false when the
  // lookup could not take it.
  bool has_status = false;
  struct stat status = {};
};

std::string JoinedFolderPart(const std::vector<std::string_view>& parts) {
  std::string joined;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (i > 0) joined.push_back('\\');
    joined.append(parts[i]);
  }
  return joined;
}

// The folder that holds the last component of `parts`: lent by `hold` when
// it holds that folder, else walked to and then held by `hold`, if given.
Folder ReachParent(StoredNameCache& names, const std::vector<std::string_view>& parts, bool follow,
                   HeldFolder* hold) {
  const size_t count = parts.size() - 1;
  if (hold == nullptr || count == 0) return OpenFolders(names, parts, count, follow);
  std::string folder_path = JoinedFolderPart(parts);
  if (hold->fd.Get() < 0 || hold->path != folder_path) {
    hold->Drop();
    Folder walked = OpenFolders(names, parts, count, follow);
    hold->fd = std::move(walked.owned);
    hold->path = std::move(folder_path);
  }
  Folder lent;
  lent.borrowed = hold->fd.Get();
  lent.path = hold->path;
  return lent;
}

Located Locate(StoredNameCache& names, const std::string& path, bool follow,
               HeldFolder* hold = nullptr) {
  const std::vector<std::string_view> parts = CheckedComponents(path);
  Located at{ReachParent(names, parts, follow, hold), std::string(parts.back())};
  const int parent = at.parent.Get();
  const int stat_flags = follow ? 0 : AT_SYMLINK_NOFOLLOW;
  const auto take_status = [&](const std::string& name) {
    return fstatat(parent, name.c_str(), &at.status, stat_flags) == 0 ? 0 : errno;
  };
  const int error = take_status(at.name);
  if (error != ENOENT) {
    if (error != 0) RaiseErrno(error);
    at.exists = at.has_status = true;
    return at;
  }
  // Followed, a dangling link of the exact name also gives ENOENT; it still wins.
  if (follow && IsEntry(parent, at.name)) {
    at.exists = true;
    return at;
  }
  std::string stored;
  const FoldedLookup found = UseFoldedName(names, at.parent, parts.back(), stored, take_status);
  if (!found.found && found.error != ENOENT) RaiseErrno(found.error);
  at.exists = found.found;
  at.has_status = found.found && found.error == 0;
  if (found.found) at.name = stored;
  return at;
}

uint32_t AttributeWord(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return kAttributeReparsePoint | kAttributeArchive;
  uint32_t word = S_ISDIR(st.st_mode) ? kAttributeDirectory : kAttributeArchive;
  if ((st.st_mode & S_IWUSR) == 0) word |= kAttributeReadOnly;
  return word;
}

class PosixFile : public File {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}

  size_t Read(char* buffer, size_t size) override {
    while (true) {
      const ssize_t got = read(fd_.Get(), buffer, size);
      if (got >= 0) return static_cast<size_t>(got);
      if (errno != EINTR) RaiseErrno(errno);
    }
  }

  void Write(const char* data, size_t size) override {
    while (size > 0) {
      const ssize_t put = write(fd_.Get(), data, size);
      if (put < 0) {
        if (errno == EINTR) continue;
        RaiseErrno(errno);
      }
      data += put;
      size -= static_cast<size_t>(put);
    }
  }

  uint64_t Size() override {
    struct stat st;
    if (fstat(fd_.Get(), &st) != 0) RaiseErrno(errno);
    return static_cast<uint64_t>(st.st_size);
  }

  void SeekToEnd() override {
    if (lseek(fd_.Get(), 0, SEEK_END) < 0) RaiseErrno(errno);
  }

  void Truncate(uint64_t length) override {
    const off_t at = static_cast<off_t>(length);
    while (ftruncate(fd_.Get(), at) != 0) {
      if (errno != EINTR) RaiseErrno(errno);
    }
    if (lseek(fd_.Get(), at, SEEK_SET) < 0) RaiseErrno(errno);
  }

  void Close() override {
    // The descriptor is gone whatever close() says; EINTR is not a failure.
    if (close(fd_.Release()) != 0 && errno != EINTR) RaiseErrno(errno);
  }

 private:
  UniqueFd fd_;
};

// Opens a regular file; anything else is refused with 5 before it is opened,
// and again after, so that a FIFO or device swapped in cannot block or act.
std::unique_ptr<File> OpenRegular(const Located& at, int flags, bool follow) {
  struct stat st = at.status;
  if (!at.has_status &&
      fstatat(at.parent.Get(), at.name.c_str(), &st, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
    RaiseErrno(errno);
  }
  if (!S_ISREG(st.st_mode)) throw EInOutError(S_ISLNK(st.st_mode) ? IoErrorNumber(ELOOP) : 5);
  const int extra = O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW);
  UniqueFd fd(openat(at.parent.Get(), at.name.c_str(), flags | extra));
  if (fd.Get() < 0) RaiseErrno(errno);
  if (fstat(fd.Get(), &st) != 0) RaiseErrno(errno);
  if (!S_ISREG(st.st_mode)) throw EInOutError(5);
  return std::make_unique<PosixFile>(fd.Release());
}

class PosixListing : public Listing {
 public:
  PosixListing(Folder folder, PackedNames names, bool follow)
      : folder_(std::move(folder)), names_(std::move(names)), follow_(follow) {}

  bool Next(ListingEntry& entry) override {
    while (next_ < names_.Count()) {
      const std::string name(names_[next_++]);
      struct stat st;
      bool found = follow_ && fstatat(folder_.Get(), name.c_str(), &st, 0) == 0;
      // A dangling link is still listed, as the link it is.
      if (!found) found = fstatat(folder_.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
      if (!found && errno == ENOENT) continue;  // gone since the folder was read
      if (!found) RaiseErrno(errno);
      entry.name = name;
      entry.attributes = AttributeWord(st);
      return true;
    }
    return false;
  }

 private:
  Folder folder_;
  PackedNames names_;
  size_t next_ = 0;
  bool follow_;
};

bool GiveOwnerWritePermission(int parent, const std::string& name) {
  // O_PATH opens the entry itself, never what a link points to, and has no side
  // effect on FIFOs or devices; /proc turns it back into a path to chmod.
  UniqueFd fd(openat(parent, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (fd.Get() < 0) return false;
  struct stat st;
  if (fstat(fd.Get(), &st) != 0) return false;
  // A link stays as it is. So does a file with other names: its mode is theirs
  // too (an archive made with hard links, say), and deleting this one name
  // never needs write permission on it here.
  if (S_ISLNK(st.st_mode) || (!S_ISDIR(st.st_mode) && st.st_nlink > 1)) return true;
  const mode_t mode = (st.st_mode & 07777) | S_IWUSR;
  const std::string via_proc = "/proc/self/fd/" + std::to_string(fd.Get());
  if (chmod(via_proc.c_str(), mode) == 0) return true;
  if (errno != ENOENT) return false;
  // Without /proc: open the entry itself without following a link.
  UniqueFd direct(
      openat(parent, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  return direct.Get() >= 0 && fchmod(direct.Get(), mode) == 0;
}

class PosixPlatform : public Platform {
 public:
  std::unique_ptr<Listing> OpenListing(const std::string& pattern, ListingEntry& first,
                                       LinkPolicy links) override {
    missing_path_.clear();
    const bool follow = links == LinkPolicy::kFollow;
    std::string_view folder_path, name_pattern;
    SplitLastComponent(pattern, folder_path, name_pattern);
    Folder folder;
    try {
      const std::vector<std::string_view> parts =
          folder_path.empty() ? std::vector<std::string_view>{} : CheckedComponents(folder_path);
      folder = OpenFolders(names_, parts, parts.size(), follow);
    } catch (const EInOutError& error) {
      if (error.Number() == 3) return nullptr;  // missing, or not a folder
      throw;
    }
    // Measured first, so the names are stored without regrowing: a folder of
    // many thousand sources keeps the run's peak memory low.
    size_t count = 0, bytes = 0;
    const auto measure = [&](std::string_view name) {
      if (!MatchesPattern(name_pattern, name)) return;
      ++count;
      bytes += name.size();
    };
    if (const int error = ForEachName(folder.Get(), measure)) RaiseErrno(error);
    PackedNames names;
    names.Reserve(count, bytes);
    const auto keep = [&](std::string_view name) {
      if (MatchesPattern(name_pattern, name)) names.Add(name);
    };
    if (const int error = ForEachName(folder.Get(), keep)) RaiseErrno(error);
    names.SortInListingOrder();
    auto listing = std::make_unique<PosixListing>(std::move(folder), std::move(names), follow);
    if (!listing->Next(first)) return nullptr;
    return listing;
  }

  // Reading follows links by design, so holding the folder of the last read
  // lets nothing through that a fresh walk would have stopped.
  std::unique_ptr<File> OpenForReading(const std::string& path) override {
    missing_path_.clear();
    Located at = Locate(names_, path, true, &reading_folder_);
    if (!at.exists && at.parent.borrowed >= 0) {
      // The held folder may have gone since; a fresh walk may find another.
      reading_folder_.Drop();
      at = Locate(names_, path, true, &reading_folder_);
    }
    if (!at.exists) throw EInOutError(2);
    return OpenRegular(at, O_RDONLY, true);
  }

  std::unique_ptr<File> OpenExistingForWriting(const std::string& path) override {
    missing_path_.clear();
    HeldFolder* hold = OutputFolderHold(path);
    const Located at = Locate(names_, path, false, hold);
    if (!at.exists) {
      // The lookup scanned the held folder and found no spelling of the name:
      // a creation that comes next need not scan it again.
      if (hold != nullptr) missing_path_ = path;
      throw EInOutError(2);
    }
    return OpenRegular(at, O_RDWR, false);
  }

  std::unique_ptr<File> CreateNewForWriting(const std::string& path) override {
    const bool known_missing = std::exchange(missing_path_, std::string()) == path;
    HeldFolder* hold = OutputFolderHold(path);
    const Located at = known_missing && hold != nullptr ? LocateKnownMissing(path, *hold)
                                                        : Locate(names_, path, false, hold);
    if (at.exists) return nullptr;
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    const int fd = openat(at.parent.Get(), at.name.c_str(), flags, 0666);
    if (fd < 0) {
      if (errno == EEXIST) return nullptr;
      RaiseErrno(errno);
    }
    return std::make_unique<PosixFile>(fd);
  }

  bool MakeFolder(const std::string& path) override {
    ForgetHeldFolders();
    return Act(path, [](const Located& at) {
      return !at.exists && mkdirat(at.parent.Get(), at.name.c_str(), 0777) == 0;
    });
  }

  bool SetArchiveAttribute(const std::string& path) override {
    ForgetHeldFolders();
    return Act(path, [](const Located& at) {
      return at.exists && GiveOwnerWritePermission(at.parent.Get(), at.name);
    });
  }

  bool RemoveFile(const std::string& path) override {
    ForgetHeldFolders();
    return Act(path, [](const Located& at) {
      return at.exists && unlinkat(at.parent.Get(), at.name.c_str(), 0) == 0;
    });
  }

  bool RemoveFolder(const std::string& path) override {
    ForgetHeldFolders();
    return Act(path, [](const Located& at) {
      return at.exists && unlinkat(at.parent.Get(), at.name.c_str(), AT_REMOVEDIR) == 0;
    });
  }

  void ShowNotice(const std::string& text) override {
    missing_path_.clear();
    std::string line = text;
    line.push_back('\n');
    const char* data = line.data();
    size_t left = line.size();
    while (left > 0) {
      const ssize_t put = write(STDERR_FILENO, data, left);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return;  // nowhere to show it; the exit status still tells
      data += put;
      left -= static_cast<size_t>(put);
    }
  }

 private:
  // Runs a management action on the entry a path names, without following a
  // link anywhere; a path that cannot be walked is a plain failure.
  template <typename Action>
  bool Act(const std::string& path, Action action) {
    try {
      return action(Locate(names_, path, false));
    } catch (const EInOutError&) {
      return false;
    }
  }

  // Writing holds only a first-level folder (the output folder of a run) and
  // only between changes this program makes to the tree: the folder was
  // opened without following a link, so whatever it is renamed to or
  // replaced by afterwards, nothing is written through a link. Every
  // management action lets go of it first, so a purge always walks afresh.
  HeldFolder* OutputFolderHold(const std::string& path) {
    return std::count(path.begin(), path.end(), '\\') == 1 ? &writing_folder_ : nullptr;
  }

  // The entry as the full lookup just before found it: absent from the held
  // folder in any letter case.
  Located LocateKnownMissing(const std::string& path, HeldFolder& hold) {
    const std::vector<std::string_view> parts = CheckedComponents(path);
    return Located{ReachParent(names_, parts, false, &hold), std::string(parts.back())};
  }

  void ForgetHeldFolders() {
    missing_path_.clear();
    reading_folder_.Drop();
    writing_folder_.Drop();
  }

  // Stored spellings found by case-insensitive lookups, kept for the run.
  StoredNameCache names_;
  HeldFolder reading_folder_;
  HeldFolder writing_folder_;
  // The path that OpenExistingForWriting has just found missing; good for
  // the very next call only.
  std::string missing_path_;
};

}  // namespace

std::unique_ptr<Platform> MakeSystemPlatform() {
  // A file-size limit or a closed stderr must give an error number, not a
  // signal that kills the run half-way.
  signal(SIGXFSZ, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
  return std::make_unique<PosixPlatform>();
}

}  // namespace sidstar
