// src/platform/win32: the Win32 backend, where <windows.h> may be seen.
// The Win32 backend: the real kernel32 and user32 calls. Windows already is
// the file system that sidstar's names assume (backslash paths, names that
// compare without regard to case, the attribute words and error numbers of
// the listing), so paths go to the system as the texts they are, through
// the wide calls (win32_names.h: never a best-fit spelling), and every error
// number is the system's own last-error code.
//
// Every call that may take a while, the reset's deletions one by one among
// them, first acts on an interruption that came, at the interruption point
// that Platform gives every backend (platform.h), as on POSIX.
//
// Reading follows links, as users link their sources. Everything that changes
// the tree (the reset's deletions and attribute changes, the region files)
// goes through a handle to the entry itself that was checked to be the entry
// at its path, with no link on the way (win32_entry.h): a link inside
// Sid_Star is removed as a link, and a link that the system does not report
// as one, or that stands on the way, is left alone.
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/interruption.h"
#include "platform/path_rules.h"
#include "platform/system_platform.h"
#include "platform/win32/win32_entry.h"
#include "platform/win32/win32_names.h"
#include "platform/win32/win32_run_guard.h"

namespace sidstar {
namespace {

using win32::EntryFacts;
using win32::UniqueHandle;

// What a link in the place of an entry to be written gives, the number ELOOP
// gives on POSIX systems: the region file is never written through it.
constexpr int32_t kErrorReachedThroughLink = kErrorCantResolveFilename;

[[noreturn]] void RaiseLastError() { throw EInOutError(static_cast<int32_t>(GetLastError())); }

std::string OutsideCodePageMessage(const std::string& path) {
  return "Could NOT use " + path +
         ": its name holds characters that the ANSI code page of this system cannot hold";
}

std::string DeviceNameMessage(const std::string& path) {
  return "Could NOT use " + path + ": Windows takes its name for a device";
}

// A file that WSL or a "\\?\" path made under such a name would be
// reached as the device by every other path: the serial port, the printer,
// the console or nothing, read from or written to instead of the file.
void RefuseDeviceName(const std::string& path) {
  if (win32::NamesDevice(path)) throw EInOutError(kErrorAccessDenied, kErrorDeviceName);
}

class Win32File : public File {
 public:
  explicit Win32File(HANDLE handle) : handle_(handle) {}

  size_t Read(char* buffer, size_t size) override {
    interruption::Check();
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(size, MAXDWORD));
    DWORD got = 0;
    if (!ReadFile(handle_.Get(), buffer, wanted, &got, nullptr)) {
      // A pipe whose writer has gone has simply come to its end.
      if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
      RaiseLastError();
    }
    return got;
  }

  void Write(const char* data, size_t size) override {
    while (size > 0) {
      interruption::Check();
      const DWORD wanted = static_cast<DWORD>(std::min<size_t>(size, MAXDWORD));
      DWORD put = 0;
      if (!WriteFile(handle_.Get(), data, wanted, &put, nullptr)) RaiseLastError();
      // A disk file that takes no byte at all will take none on a retry either.
      if (put == 0) throw EInOutError(ERROR_DISK_FULL);
      data += put;
      size -= put;
    }
  }

  uint64_t SeekToEnd() override { return MoveTo(0, FILE_END); }

  void Truncate(uint64_t length) override {
    MoveTo(length, FILE_BEGIN);
    if (!SetEndOfFile(handle_.Get())) RaiseLastError();
  }

  void Close() override {
    if (!CloseHandle(handle_.Release())) RaiseLastError();
  }

  void Rewind() override { MoveTo(0, FILE_BEGIN); }

 private:
  // Returns the new position.
  uint64_t MoveTo(uint64_t offset, DWORD origin) {
    LARGE_INTEGER distance, position;
    distance.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(handle_.Get(), distance, &position, origin)) RaiseLastError();
    return static_cast<uint64_t>(position.QuadPart);
  }

  UniqueHandle handle_;
};

// The system matches a pattern against short 8.3 aliases too, so "*.txt"
// would also give ABCD.txt~ through its alias ABCD~1.TXT: every name is held
// to the pattern by the same rule as on the other systems, long names only.
class Win32Listing : public Listing {
 public:
  Win32Listing(HANDLE handle, std::string folder, std::string name_pattern, ListingDetail detail)
      : handle_(handle),
        folder_(std::move(folder)),
        name_pattern_(std::move(name_pattern)),
        detail_(detail) {}
  Win32Listing(const Win32Listing&) = delete;
  Win32Listing& operator=(const Win32Listing&) = delete;
  ~Win32Listing() override { FindClose(handle_); }

  bool Next(ListingEntry& entry) override {
    interruption::Check();
    WIN32_FIND_DATAW found;
    do {
      if (!FindNextFileW(handle_, &found)) {
        // Only the normal end is silent: a listing cut short would pass a
        // partial pass off as a complete one.
        if (GetLastError() == ERROR_NO_MORE_FILES) return false;
        RaiseLastError();
      }
    } while (!Fill(found, entry));
    return true;
  }

  // Fills `entry` and returns true when the long name matches the pattern.
  // A name that the code page cannot hold exactly has no 8-bit spelling that
  // reaches it (a best-fit one reaches another file, or none): the reset,
  // which lists with attributes, gets it escaped so that it can delete it;
  // a source of that name raises, naming it. So does a source that the
  // system would open as a device, which every opening refuses besides.
  bool Fill(const WIN32_FIND_DATAW& found, ListingEntry& entry) const {
    std::string name;
    const bool exact = win32::ExactNarrow(found.cFileName, name);
    if (!MatchesPattern(name_pattern_, name)) return false;
    if (!exact && detail_ == ListingDetail::kNamesOnly) {
      throw Exception(OutsideCodePageMessage(folder_ + name));
    }
    if (detail_ == ListingDetail::kNamesOnly && IsWindowsDeviceName(name)) {
      throw Exception(DeviceNameMessage(folder_ + name));
    }
    if (!exact) name = win32::EscapedNarrow(found.cFileName);
    entry.name = std::move(name);
    entry.attributes = found.dwFileAttributes;
    return true;
  }

 private:
  HANDLE handle_;
  std::string folder_;  // with its trailing "\\", for the notice
  std::string name_pattern_;
  ListingDetail detail_;
};

// Opens a file that must already exist. Only a file on disk is accepted: a
// device name such as CON or a pipe would block a read or a write, so it is
// refused with 5 like a folder is, a device name before the device is opened.
UniqueHandle OpenExisting(const std::string& path, DWORD access, DWORD flags) {
  RefuseDeviceName(path);
  UniqueHandle handle(CreateFileW(win32::SystemPath(path).c_str(), access, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, flags, nullptr));
  if (!handle.Valid()) RaiseLastError();
  if (GetFileType(handle.Get()) != FILE_TYPE_DISK) throw EInOutError(ERROR_ACCESS_DENIED);
  return handle;
}

class Win32Platform : public Platform {
 public:
  Win32Platform() = default;
  // Every path is taken inside the folder `root` instead of the working
  // directory, and held to it as paths are to the working directory.
  explicit Win32Platform(const std::string& root) : root_(root + "\\"), working_folder_(root) {}

  std::string NameKey(const std::string& name) override { return win32::FileSystemNameKey(name); }

  std::string NameInUtf8(const std::string& name) override { return win32::Utf8Name(name); }

  std::string TextInUtf8(std::string_view bytes) override { return win32::AnsiTextInUtf8(bytes); }

  void ShowNotice(const std::string& text) override {
    MessageBoxA(nullptr, text.c_str(), "", MB_OK);
  }

  RunLock LockWorkingFolder(const std::string& lock_file) override {
    return win32::LockWorkingFolder(lock_file, run_lock_);
  }

  void CatchInterruptions() override { win32::CatchConsoleInterruptions(); }

  void CheckInterruption() override { interruption::Check(); }

  int EndInterrupted() override { return win32::InterruptedStatus(); }

 private:
  void InterruptionPoint() override { CheckInterruption(); }

  std::unique_ptr<Listing> DoOpenListing(const std::string& pattern, ListingEntry& first,
                                         ListingDetail detail) override {
    // The system would list the device as an entry of the folder.
    RefuseDeviceName(pattern);
    std::string_view folder, name_pattern;
    SplitLastComponent(pattern, folder, name_pattern);
    // The reset lists what it is about to delete: a folder reached through a
    // link is somebody else's, and counts as no folder at all.
    if (detail != ListingDetail::kNamesOnly && !folder.empty() &&
        !IsFolderReachedDirectly(std::string(folder))) {
      return nullptr;
    }
    WIN32_FIND_DATAW found;
    const HANDLE handle = FindFirstFileW(win32::SystemPath(Reach(pattern)).c_str(), &found);
    if (handle == INVALID_HANDLE_VALUE) {
      switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:  // nothing matches
        case ERROR_PATH_NOT_FOUND:  // no such folder
        case ERROR_DIRECTORY:       // not a folder
        case ERROR_NO_MORE_FILES:
          return nullptr;
        default:
          RaiseLastError();
      }
    }
    auto listing = std::make_unique<Win32Listing>(
        handle, folder.empty() ? std::string() : std::string(folder) + "\\",
        std::string(name_pattern), detail);
    if (!listing->Fill(found, first) && !listing->Next(first)) return nullptr;
    return listing;
  }

  std::unique_ptr<File> DoOpenForReading(const std::string& path) override {
    return std::make_unique<Win32File>(
        OpenExisting(Reach(path), GENERIC_READ, FILE_ATTRIBUTE_NORMAL).Release());
  }

  std::unique_ptr<File> DoOpenExistingForWriting(const std::string& path) override {
    UniqueHandle handle = OpenExisting(Reach(path), GENERIC_READ | GENERIC_WRITE,
                                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
    RefuseUnlessReachedDirectly(handle.Get(), path);
    return std::make_unique<Win32File>(handle.Release());
  }

  std::unique_ptr<File> DoCreateNewForWriting(const std::string& path) override {
    RefuseDeviceName(path);
    // CREATE_NEW, never CREATE_ALWAYS: a file that appeared since the caller
    // looked for it keeps what it holds.
    UniqueHandle handle(CreateFileW(win32::SystemPath(Reach(path)).c_str(), GENERIC_WRITE | DELETE,
                                    FILE_SHARE_READ, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!handle.Valid()) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return nullptr;
      throw EInOutError(static_cast<int32_t>(error));
    }
    // Created through a link swapped in on the way: the new file is ours to
    // take back, and nothing is written there.
    if (!win32::LookAt(handle.Get(), path, working_folder_.Get()).reached_directly) {
      win32::DeleteThrough(handle.Get());
      throw EInOutError(kErrorReachedThroughLink);
    }
    return std::make_unique<Win32File>(handle.Release());
  }

  bool DoCreateFolder(const std::string& path) override {
    RefuseDeviceName(path);
    if (CreateDirectoryW(win32::SystemPath(Reach(path)).c_str(), nullptr) != 0) return true;
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return false;
    throw EInOutError(static_cast<int32_t>(error));
  }

  // A link is left as it is, and so is a file with other names: its
  // attributes are theirs too.
  bool DoSetArchiveAttribute(const std::string& path) override {
    const UniqueHandle entry =
        win32::OpenEntryItself(Reach(path), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES);
    if (!entry.Valid()) return false;
    const EntryFacts facts = win32::LookAt(entry.Get(), path, working_folder_.Get());
    if (facts.is_link || facts.has_other_names) return true;
    return facts.reached_directly && win32::SetArchiveThrough(entry.Get());
  }

  bool DoRemoveFile(const std::string& path) override {
    const UniqueHandle entry = win32::OpenEntryItself(Reach(path), DELETE | FILE_READ_ATTRIBUTES);
    if (!entry.Valid()) return false;
    const EntryFacts facts = win32::LookAt(entry.Get(), path, working_folder_.Get());
    return facts.reached_directly && !facts.is_folder && win32::DeleteThrough(entry.Get());
  }

  // Looked at through a handle released before the rename, which an open
  // handle on the target would make fail.
  bool TargetIsFolder(const std::string& to) {
    const UniqueHandle target = win32::OpenEntryItself(Reach(to), FILE_READ_ATTRIBUTES);
    return target.Valid() && win32::LookAt(target.Get(), to, working_folder_.Get()).is_folder;
  }

  bool DoRenameFile(const std::string& from, const std::string& to) override {
    if (win32::NamesDevice(to)) return false;
    const UniqueHandle entry = win32::OpenEntryItself(Reach(from), DELETE | FILE_READ_ATTRIBUTES);
    if (!entry.Valid()) return false;
    const EntryFacts facts = win32::LookAt(entry.Get(), from, working_folder_.Get());
    if (!facts.reached_directly || facts.is_folder) return false;
    // Replacing is for files and links; not every system refuses a folder.
    if (TargetIsFolder(to)) return false;
    // The source was reached without a link on the way, and the target lies
    // in the same folder.
    std::wstring full = working_folder_.Get();
    if (!full.empty() && full.back() != L'\\') full.push_back(L'\\');
    return win32::RenameThrough(entry.Get(), full + win32::SystemPath(to));
  }

  bool DoRenameFolder(const std::string& from, const std::string& to) override {
    if (win32::NamesDevice(to)) return false;
    const UniqueHandle entry = win32::OpenEntryItself(Reach(from), DELETE | FILE_READ_ATTRIBUTES);
    if (!entry.Valid()) return false;
    const EntryFacts facts = win32::LookAt(entry.Get(), from, working_folder_.Get());
    if (!facts.reached_directly || !facts.is_folder || facts.is_link) return false;
    std::wstring full = working_folder_.Get();
    if (!full.empty() && full.back() != L'\\') full.push_back(L'\\');
    return win32::RenameThrough(entry.Get(), full + win32::SystemPath(to), false);
  }

  bool DoRemoveFolder(const std::string& path) override {
    const UniqueHandle entry = win32::OpenEntryItself(Reach(path), DELETE | FILE_READ_ATTRIBUTES);
    if (!entry.Valid()) return false;
    const EntryFacts facts = win32::LookAt(entry.Get(), path, working_folder_.Get());
    return facts.reached_directly && facts.is_folder && win32::DeleteThrough(entry.Get());
  }

  RunLock DoLockFile(const std::string& path) override {
    std::string_view folder, name;
    SplitLastComponent(path, folder, name);
    // Not even an empty lock file is made through a link.
    if (!folder.empty() && !IsFolderReachedDirectly(std::string(folder))) {
      throw EInOutError(kErrorReachedThroughLink);
    }
    RefuseDeviceName(path);
    UniqueHandle file = win32::OpenLockFile(win32::SystemPath(Reach(path)));
    RefuseUnlessReachedDirectly(file.Get(), path);
    UniqueHandle held;
    const RunLock lock = win32::LockFirstByte(std::move(file), held);
    if (lock == RunLock::kTaken) file_locks_.push_back(std::move(held));
    return lock;
  }

  // The path the system is given for `path`: inside the root, if any. The
  // checks that an entry was reached directly take `path` itself, against
  // the resolved root.
  std::string Reach(const std::string& path) const { return root_ + path; }

  bool IsFolderReachedDirectly(const std::string& path) {
    const UniqueHandle entry = win32::OpenEntryItself(Reach(path), FILE_READ_ATTRIBUTES);
    // What cannot be looked at is left to the listing, which says why.
    if (!entry.Valid()) return true;
    const EntryFacts facts = win32::LookAt(entry.Get(), path, working_folder_.Get());
    return facts.is_folder && facts.reached_directly;
  }

  void RefuseUnlessReachedDirectly(HANDLE file, const std::string& path) {
    const EntryFacts facts = win32::LookAt(file, path, working_folder_.Get());
    if (facts.is_link || !facts.reached_directly) throw EInOutError(kErrorReachedThroughLink);
  }

  std::string root_;  // with its separator; empty: the working directory
  win32::ResolvedWorkingFolder working_folder_;
  UniqueHandle run_lock_;
  std::vector<UniqueHandle> file_locks_;  // what LockFile took, held until the end
};

}  // namespace

std::unique_ptr<Platform> MakeSystemPlatform() {
  // The C library would write each line feed to standard output as CR LF:
  // the check, the maps and the GeoJSON are the same bytes as on Linux.
  _setmode(_fileno(stdout), _O_BINARY);
  return std::make_unique<Win32Platform>();
}

std::unique_ptr<Platform> MakeSystemPlatformAt(const std::string& root) {
  RefuseDeviceName(root);
  const DWORD attributes = GetFileAttributesW(win32::SystemPath(root).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) RaiseLastError();
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) throw EInOutError(kErrorPathNotFound);
  return std::make_unique<Win32Platform>(root);
}

void ShowNoticeWithoutPlatform(const std::string& text) {
  MessageBoxA(nullptr, text.c_str(), "", MB_OK);
}

int32_t LastStreamWriteError() {
  switch (errno) {
    case ENOSPC:
      return ERROR_DISK_FULL;
    case EFBIG:
      return ERROR_FILE_TOO_LARGE;
    case EIO:
      return ERROR_IO_DEVICE;
    case EPIPE:
      return ERROR_BROKEN_PIPE;
    default:
      return 0;
  }
}

}  // namespace sidstar
