// src/platform/posix: the POSIX backend, where the system's own headers may be seen.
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
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/interruption.h"
#include "platform/notice_text.h"
#include "platform/path_rules.h"
#include "platform/posix/packed_names.h"
#include "platform/posix/posix_errors.h"
#include "platform/posix/posix_file.h"
#include "platform/posix/posix_interruption.h"
#include "platform/posix/posix_run_lock.h"
#include "platform/posix/posix_walk.h"
#include "platform/posix/stored_name_cache.h"
#include "platform/system_platform.h"

namespace sidstar {
namespace {

using namespace posix;

uint32_t AttributeWord(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return kAttributeReparsePoint | kAttributeArchive;
  uint32_t word = S_ISDIR(st.st_mode) ? kAttributeDirectory : kAttributeArchive;
  if ((st.st_mode & S_IWUSR) == 0) word |= kAttributeReadOnly;
  return word;
}

class PosixListing : public Listing {
 public:
  PosixListing(Folder folder, PackedNames names, bool names_only)
      : folder_(std::move(folder)), names_(std::move(names)), names_only_(names_only) {}

  bool Next(ListingEntry& entry) override {
    interruption::Check();
    while (next_ < names_.Count()) {
      const std::string_view name = names_[next_++];
      // The passes open each file anyway: a look at it here would only
      // double the calls per file.
      if (names_only_) {
        entry.name = name;
        entry.attributes = 0;
        return true;
      }
      struct stat st;
      const bool found =
          fstatat(folder_.Get(), std::string(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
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
  bool names_only_;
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

void WriteNoticeLine(const std::string& text) {
  std::string line = OneLineNotice(text);
  line.push_back('\n');
  const char* data = line.data();
  size_t left = line.size();
  while (left > 0) {
    const ssize_t put = write(STDERR_FILENO, data, left);
    if (put < 0 && errno == EINTR) {
      interruption::Check();
      continue;
    }
    if (put <= 0) return;  // nowhere to show it; the exit status still tells
    data += put;
    left -= static_cast<size_t>(put);
  }
}

bool IsRealFolder(const Located& at) {
  struct stat status;
  return at.exists &&
         fstatat(at.parent.Get(), at.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISDIR(status.st_mode);
}

bool RenameWithoutReplacing(const Located& source, const Located& target) {
#ifdef RENAME_NOREPLACE
  if (renameat2(source.parent.Get(), source.name.c_str(), target.parent.Get(), target.name.c_str(),
                RENAME_NOREPLACE) == 0) {
    return true;
  }
  // Some file systems know no such rename; the target was found absent just
  // before, and a folder is never renamed over one that holds anything.
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  return renameat(source.parent.Get(), source.name.c_str(), target.parent.Get(),
                  target.name.c_str()) == 0;
}

class PosixPlatform : public Platform {
 public:
  // Paths start at the folder `root` when it is open, else at the working
  // directory.
  explicit PosixPlatform(UniqueFd root = UniqueFd(AT_FDCWD)) : root_(std::move(root)) {}

  void ShowNotice(const std::string& text) override {
    missing_path_.clear();
    WriteNoticeLine(text);
  }

  RunLock LockWorkingFolder(const std::string& lock_file) override {
    return posix::LockWorkingFolder(lock_file, run_lock_);
  }

  void CatchInterruptions() override { CatchInterruptionSignals(); }

  void CheckInterruption() override { interruption::Check(); }

  int EndInterrupted() override { return EndBySignalNoted(); }

 private:
  void InterruptionPoint() override { CheckInterruption(); }

  std::unique_ptr<Listing> DoOpenListing(const std::string& pattern, ListingEntry& first,
                                         ListingDetail detail) override {
    missing_path_.clear();
    const bool names_only = detail == ListingDetail::kNamesOnly;
    std::string_view folder_path, name_pattern;
    SplitLastComponent(pattern, folder_path, name_pattern);
    Folder folder;
    try {
      const std::vector<std::string_view> parts =
          folder_path.empty() ? std::vector<std::string_view>{} : CheckedComponents(folder_path);
      folder = OpenFolders(names_, parts, parts.size(), names_only, root_.Get());
    } catch (const EInOutError& error) {
      if (error.Number() == kErrorPathNotFound) return nullptr;  // missing, or not a folder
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
    const bool every_name = detail == ListingDetail::kEveryName;
    const auto measure_unnameable = [&](std::string_view name) {
      if (every_name) measure(name);
    };
    if (const int error = ForEachEntryName(folder.Get(), measure, measure_unnameable)) {
      RaiseErrno(error);
    }
    PackedNames names;
    names.Reserve(count, bytes);
    const auto keep = [&](std::string_view name) {
      if (MatchesPattern(name_pattern, name)) names.Add(name);
    };
    const auto keep_unnameable = [&](std::string_view name) {
      if (every_name) keep(name);
    };
    if (const int error = ForEachEntryName(folder.Get(), keep, keep_unnameable)) {
      RaiseErrno(error);
    }
    names.SortInListingOrder();
    auto listing = std::make_unique<PosixListing>(std::move(folder), std::move(names), names_only);
    if (!listing->Next(first)) return nullptr;
    return listing;
  }

  // Reading follows links by design, so holding the folder of the last read
  // lets nothing through that a fresh walk would have stopped.
  std::unique_ptr<File> DoOpenForReading(const std::string& path) override {
    missing_path_.clear();
    if (std::unique_ptr<File> file = OpenExactName(path, O_RDONLY, true, &reading_folder_)) {
      return file;
    }
    Located at = Locate(names_, path, true, &reading_folder_, root_.Get());
    if (!at.exists && at.parent.borrowed >= 0) {
      // The held folder may have gone since; a fresh walk may find another.
      reading_folder_.Drop();
      at = Locate(names_, path, true, &reading_folder_, root_.Get());
    }
    if (!at.exists) throw EInOutError(kErrorFileNotFound);
    return OpenRegular(at, O_RDONLY, true);
  }

  std::unique_ptr<File> DoOpenExistingForWriting(const std::string& path) override {
    missing_path_.clear();
    HeldFolder* hold = OutputFolderHold(path);
    if (std::unique_ptr<File> file = OpenExactName(path, O_RDWR, false, hold)) return file;
    if (hold != nullptr) {
      std::string_view folder_path, name;
      SplitLastComponent(path, folder_path, name);
      int scan_error = 0;
      if (KnownAbsentFromHeldFolder(*hold, name, scan_error)) {
        missing_path_ = path;
        throw EInOutError(kErrorFileNotFound);
      }
      if (scan_error != 0) RaiseErrno(scan_error);
    }
    const Located at = Locate(names_, path, false, hold, root_.Get());
    if (!at.exists) {
      // The lookup scanned the held folder and found no spelling of the name:
      // a creation that comes next need not scan it again.
      if (hold != nullptr) missing_path_ = path;
      throw EInOutError(kErrorFileNotFound);
    }
    return OpenRegular(at, O_RDWR, false);
  }

  std::unique_ptr<File> DoCreateNewForWriting(const std::string& path) override {
    const bool known_missing = std::exchange(missing_path_, std::string()) == path;
    HeldFolder* hold = OutputFolderHold(path);
    const Located at = known_missing && hold != nullptr ? LocateKnownMissing(path, *hold)
                                                        : LocateForCreation(path, hold);
    if (at.exists) return nullptr;
    return CreateExclusive(at.parent, at.name, hold);
  }

  // The caller vouches that no other spelling is there: the name is only
  // created, which also finds an entry of exactly that name.
  std::unique_ptr<File> DoCreateNewInOwnFolder(const std::string& path) override {
    missing_path_.clear();
    HeldFolder* hold = OutputFolderHold(path);
    const std::vector<std::string_view> parts = CheckedComponents(path);
    return CreateExclusive(ReachParent(names_, parts, false, hold, root_.Get()),
                           std::string(parts.back()), hold);
  }

  bool DoCreateFolder(const std::string& path) override {
    ForgetHeldFolders();
    const Located at = Locate(names_, path, false, nullptr, root_.Get());
    if (at.exists) return false;
    if (mkdirat(at.parent.Get(), at.name.c_str(), 0777) == 0) return true;
    if (errno == EEXIST) return false;
    RaiseErrno(errno);
  }

  bool DoSetArchiveAttribute(const std::string& path) override {
    ForgetHeldFolders();
    return Act(path, nullptr, [](const Located& at) {
      return at.exists && GiveOwnerWritePermission(at.parent.Get(), at.name);
    });
  }

  bool DoRemoveFile(const std::string& path) override {
    const bool removed = RemoveFromOutputFolderHeld(path);
    ForgetHeldFolders();
    if (removed) return true;
    return Act(path, nullptr, [](const Located& at) {
      return at.exists && unlinkat(at.parent.Get(), at.name.c_str(), 0) == 0;
    });
  }

  bool DoRenameFile(const std::string& from, const std::string& to) override {
    // Within the held output folder, as pages written beside their places
    // are renamed in, the folder stays held and its names, read once, tell
    // the spellings: renaming hundreds of pages scans it once.
    HeldFolder* hold = NameInHeldFolder(from) && NameInHeldFolder(to) ? &writing_folder_ : nullptr;
    missing_path_.clear();
    if (hold == nullptr) {
      ForgetHeldFolders();
    } else {
      ReadHeldFolderNames(*hold);  // unread after a failed scan: the lookups scan
    }
    return Act(from, hold, [&](const Located& source) {
      return source.exists && Act(to, hold, [&](const Located& target) {
               if (renameat(source.parent.Get(), source.name.c_str(), target.parent.Get(),
                            target.name.c_str()) != 0) {
                 return false;
               }
               if (hold != nullptr) NoteRenamedInHeldFolder(*hold, source.name, target.name);
               return true;
             });
    });
  }

  bool DoRenameFolder(const std::string& from, const std::string& to) override {
    ForgetHeldFolders();
    missing_path_.clear();
    return Act(from, nullptr, [&](const Located& source) {
      return IsRealFolder(source) && Act(to, nullptr, [&](const Located& target) {
               return !target.exists && RenameWithoutReplacing(source, target);
             });
    });
  }

  bool DoRemoveFolder(const std::string& path) override {
    ForgetHeldFolders();
    return Act(path, nullptr, [](const Located& at) {
      return at.exists && unlinkat(at.parent.Get(), at.name.c_str(), AT_REMOVEDIR) == 0;
    });
  }

  RunLock DoLockFile(const std::string& path) override {
    ForgetHeldFolders();
    const Located at = Locate(names_, path, false, nullptr, root_.Get());
    UniqueFd held;
    const RunLock lock = posix::LockFileInFolder(at.parent.Get(), at.name, held);
    if (lock == RunLock::kTaken) file_locks_.push_back(std::move(held));
    return lock;
  }

  // Opens the file of exactly the name `path` gives, as the regular files to
  // read and the region files nearly always are: one call, with no look at
  // the folder first. Null when no entry has that exact name.
  std::unique_ptr<File> OpenExactName(const std::string& path, int flags, bool follow,
                                      HeldFolder* hold) {
    // A file in the held folder, as nearly every one is, is opened there by
    // the name as it stands at the end of the path: nothing split or copied.
    const size_t last = path.rfind('\\');
    if (hold != nullptr && hold->fd.Get() >= 0 && last != std::string::npos &&
        std::string_view(path).substr(0, last) == hold->path &&
        IsSafeComponent(std::string_view(path).substr(last + 1))) {
      return OpenRegularIfPresent(hold->fd.Get(), path.c_str() + last + 1, flags, follow);
    }
    const std::vector<std::string_view> parts = CheckedComponents(path);
    const Folder parent = ReachParent(names_, parts, follow, hold, root_.Get());
    return OpenRegularIfPresent(parent.Get(), std::string(parts.back()).c_str(), flags, follow);
  }

  // Creates `name` in `parent`, which was reached without following a link,
  // only if no entry of exactly that name is there, and never through a
  // link; null when one is. `hold`, when given, holds `parent`.
  static std::unique_ptr<File> CreateExclusive(const Folder& parent, const std::string& name,
                                               HeldFolder* hold) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    const int fd = openat(parent.Get(), name.c_str(), flags, 0666);
    if (fd < 0) {
      if (errno == EEXIST) return nullptr;
      RaiseErrno(errno);
    }
    if (hold != nullptr) NoteCreatedInHeldFolder(*hold, name);
    return FileOverDescriptor(fd);
  }

  // A region file that a failed source created is removed where it was
  // created, through the held output folder, by its name as it stands:
  // nothing is allocated on the way, so a run that failed for want of memory
  // still leaves no such file. False when that does not apply or fails.
  bool RemoveFromOutputFolderHeld(const std::string& path) {
    const std::optional<std::string_view> name = NameInHeldFolder(path);
    // The name is the end of `path`, so its text ends where the path's does.
    return name && unlinkat(writing_folder_.fd.Get(), name->data(), 0) == 0;
  }

  // Runs a management action on the entry a path names, without following a
  // link anywhere, in the folder `hold` holds if given; a path that cannot be
  // walked is a plain failure.
  template <typename Action>
  bool Act(const std::string& path, HeldFolder* hold, Action action) {
    try {
      return action(Locate(names_, path, false, hold, root_.Get()));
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
    return Located{ReachParent(names_, parts, false, &hold, root_.Get()),
                   std::string(parts.back())};
  }

  // A name to be created in the held output folder is looked up among the
  // folder's names, read once and kept up to date with this program's own
  // changes there: a folder that gets hundreds of new files is not scanned
  // once for each.
  Located LocateForCreation(const std::string& path, HeldFolder* hold) {
    if (hold == nullptr) return Locate(names_, path, false, nullptr, root_.Get());
    const std::vector<std::string_view> parts = CheckedComponents(path);
    Located at{ReachParent(names_, parts, false, hold, root_.Get()), std::string(parts.back())};
    int scan_error = 0;
    if (KnownAbsentFromHeldFolder(*hold, at.name, scan_error)) return at;
    if (scan_error != 0) RaiseErrno(scan_error);
    return Locate(names_, path, false, hold, root_.Get());
  }

  // The name of `path` when it is an entry of the held output folder.
  std::optional<std::string_view> NameInHeldFolder(const std::string& path) const {
    const size_t last = path.rfind('\\');
    if (writing_folder_.fd.Get() < 0 || last == std::string::npos ||
        std::string_view(path).substr(0, last) != writing_folder_.path ||
        !IsSafeComponent(std::string_view(path).substr(last + 1))) {
      return std::nullopt;
    }
    return std::string_view(path).substr(last + 1);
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
  // Holds the run's lock on the working directory until the process ends.
  UniqueFd run_lock_;
  // Holds the locks LockFile took, likewise.
  std::vector<UniqueFd> file_locks_;
  // Where paths start: AT_FDCWD, which the descriptor never closes, or an
  // open folder.
  UniqueFd root_;
};

}  // namespace

std::unique_ptr<Platform> MakeSystemPlatform() {
  // A file-size limit or a closed stderr must give an error number, not a
  // signal that kills the run half-way.
  signal(SIGXFSZ, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
  return std::make_unique<PosixPlatform>();
}

std::unique_ptr<Platform> MakeSystemPlatformAt(const std::string& root) {
  // Like the run's reads, the way to the tree follows links.
  UniqueFd folder(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() < 0) RaiseErrno(errno);
  signal(SIGXFSZ, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
  return std::make_unique<PosixPlatform>(std::move(folder));
}

void ShowNoticeWithoutPlatform(const std::string& text) { WriteNoticeLine(text); }

int32_t LastStreamWriteError() {
  switch (errno) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EIO:
      return IoErrorNumber(errno);
    case EPIPE:
      return kErrorBrokenPipe;
    default:
      return 0;
  }
}

}  // namespace sidstar
