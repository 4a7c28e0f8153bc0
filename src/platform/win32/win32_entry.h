// src/platform/win32: the Win32 backend, where <windows.h> may be seen.
// Win32 only: handles to the entries of the tree that the Win32 backend
// changes (Sid_Star and what is in it), opened so that no link is ever acted
// through. Nothing here is used for reading sources, which follows links.
//
// A link that the system reports as one (a symbolic link, a junction) is
// opened as the link itself. A link that it does not report, or a link on the
// way to the entry, is caught by comparing the path the system resolved the
// handle to with the path asked for below the working directory (or below the
// root of a platform for another tree, such as a review site's): every action
// then goes through the handle that passed the comparison, so nothing swapped
// in after the check can redirect it.
#ifndef SIDSTAR_PLATFORM_WIN32_WIN32_ENTRY_H_
#define SIDSTAR_PLATFORM_WIN32_WIN32_ENTRY_H_

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the C++ library may have set it already
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <utility>

namespace sidstar::win32 {

// Owns a kernel handle; closes it quietly when destroyed.
class UniqueHandle {
 public:
  explicit UniqueHandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  HANDLE Release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

 private:
  HANDLE handle_;
};

// What one look at an opened entry tells.
struct EntryFacts {
  bool is_link = false;           // a reparse point: a symbolic link or a junction
  bool is_folder = false;         // a real folder (never set for a link)
  bool has_other_names = false;   // a file with further hard links elsewhere
  bool reached_directly = false;  // the handle is the entry at the path asked for
};

// The working directory as the system resolves it (links on its way
// followed), looked up again only when the process changes its working
// directory; or, for a platform rooted elsewhere, that root folder, resolved
// once. Empty when it cannot be had; then no entry counts as reached
// directly.
class ResolvedWorkingFolder {
 public:
  ResolvedWorkingFolder() = default;
  // The folder `root` (a path as the user gave it) in place of the working
  // directory: reached as the system names it, links and all, like the
  // working directory, and held to that for the platform's life.
  explicit ResolvedWorkingFolder(const std::string& root);

  const std::wstring& Get();

 private:
  bool fixed_ = false;
  std::wstring current_;
  std::wstring resolved_;
};

// Paths are the program's 8-bit text, which may hold the escapes of
// EscapedNarrow (win32_names.h): they reach the system as SystemPath gives
// them.
//
// Opens the entry at `path` (relative to the working directory) itself, a
// link as the link, with `access`. It shares everything, so the opening fails
// only where another program's handle refuses what `access` asks (a file held
// open without shared deletion cannot be opened for DELETE). Leaves the
// handle invalid, with the system's last error set, when the entry cannot be
// opened; never opens a device for a name that Windows takes for one
// (NamesDevice), leaving access denied.
UniqueHandle OpenEntryItself(const std::string& path, DWORD access);

// Looks at an entry opened from `path`; `working_folder` is the resolved
// working directory. A fact that cannot be had is left at its safe value (not
// reached directly), so a failed look never lets an action through.
EntryFacts LookAt(HANDLE entry, const std::string& path, const std::wstring& working_folder);

// Deletes the entry through its handle, which must have been opened with
// DELETE access: a link goes as a link, a folder only when it is empty, a
// read-only file not at all. False with the system's last error on failure.
bool DeleteThrough(HANDLE entry);

// Renames the entry of an open handle (opened with DELETE access) to the
// full path `to`, replacing an entry of that name when `replace`, else
// failing when one exists.
bool RenameThrough(HANDLE entry, const std::wstring& to, bool replace = true);

// Sets the entry's attribute word to the archive bit alone through its handle,
// opened with FILE_WRITE_ATTRIBUTES. False on failure.
bool SetArchiveThrough(HANDLE entry);

// True when `resolved` (a path as GetFinalPathNameByHandle gives it) names
// `relative` below `working_folder` (resolved the same way). Names compare as
// the file system compares them, without regard to letter case.
bool SameResolvedPath(const std::wstring& resolved, const std::wstring& working_folder,
                      const std::string& relative);

}  // namespace sidstar::win32

#endif  // SIDSTAR_PLATFORM_WIN32_WIN32_ENTRY_H_
