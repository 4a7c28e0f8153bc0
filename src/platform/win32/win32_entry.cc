// src/platform/win32: the Win32 backend, where <windows.h> may be seen.
#include "platform/win32/win32_entry.h"

#include <cstring>
#include <vector>

#include "platform/win32/win32_names.h"

namespace sidstar::win32 {
namespace {

// Empty when the system cannot say.
std::wstring ResolvedPathOf(HANDLE handle) {
  std::wstring path(MAX_PATH, L'\0');
  // Asks again until the path fits, since a rename between two calls can make it longer still.
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(handle, path.data(), path.size(),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return std::wstring();
    // A result that did not fit gives the size it needs, terminator included.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.assign(length, L'\0');
  }
}

}  // namespace

// Resolves `root` once, following links, as the handle is opened without
// FILE_FLAG_OPEN_REPARSE_POINT. If it cannot be opened, resolved_ stays empty and SameResolvedPath
// matches nothing against it.
ResolvedWorkingFolder::ResolvedWorkingFolder(const std::string& root) : fixed_(true) {
  UniqueHandle folder(CreateFileW(SystemPath(root).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (folder.Valid()) resolved_ = ResolvedPathOf(folder.Get());
}

// Resolves again only when the current directory's path has changed since the last call. The
// reference is to a member that a later call may overwrite.
const std::wstring& ResolvedWorkingFolder::Get() {
  if (fixed_) return resolved_;
  wchar_t buffer[MAX_PATH * 4];
  const DWORD length = GetCurrentDirectoryW(MAX_PATH * 4, buffer);
  const std::wstring current =
      length > 0 && length < MAX_PATH * 4 ? std::wstring(buffer, length) : std::wstring();
  // An empty path means the directory could not be read or did not fit the buffer; nothing can be
  // compared then, so it is resolved on every call.
  if (current.empty() || current != current_) {
    current_ = current;
    // The working directory may itself be reached through a link: that one
    // is the user's choice, and everything below it is compared from there.
    UniqueHandle folder(CreateFileW(L".", FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    resolved_ = folder.Valid() ? ResolvedPathOf(folder.Get()) : std::wstring();
  }
  return resolved_;
}

UniqueHandle OpenEntryItself(const std::string& path, DWORD access) {
  if (NamesDevice(path)) {
    // No system call has failed here, so the error is set by hand for a caller that reads
    // GetLastError().
    SetLastError(ERROR_ACCESS_DENIED);
    return UniqueHandle();
  }
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link rather than what it points to, and
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder.
  return UniqueHandle(CreateFileW(
      SystemPath(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// Reads the facts from the open handle, so they hold for that entry even if its name has since
// passed to another. When the system gives no information, the facts keep their defaults.
EntryFacts LookAt(HANDLE entry, const std::string& path, const std::wstring& working_folder) {
  EntryFacts facts;
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(entry, &information)) return facts;
  const DWORD attributes = information.dwFileAttributes;
  facts.is_link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // A link to a folder carries both attributes and counts as a link only.
  facts.is_folder = folder && !facts.is_link;
  facts.has_other_names = !folder && information.nNumberOfLinks > 1;
  facts.reached_directly = SameResolvedPath(ResolvedPathOf(entry), working_folder, path);
  return facts;
}

// Needs a handle opened with DELETE access. The entry is marked for deletion, and a folder must be
// empty for that to succeed.
bool DeleteThrough(HANDLE entry) {
  FILE_DISPOSITION_INFO disposition = {};
  disposition.DeleteFile = TRUE;
  return SetFileInformationByHandle(entry, FileDispositionInfo, &disposition, sizeof disposition) !=
         0;
}

bool RenameThrough(HANDLE entry, const std::wstring& to, bool replace) {
  // A full path: a bare name is taken against the current folder by some
  // systems rather than the entry's own.
  const std::wstring& name = to;
  // FILE_RENAME_INFO already has room for one character of the name, so the zeroed buffer also
  // leaves a terminator after it.
  std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = replace ? TRUE : FALSE;
  info->RootDirectory = nullptr;
  // Counted in bytes, without the terminator.
  info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
  std::memcpy(info->FileName, name.data(), name.size() * sizeof(wchar_t));
  return SetFileInformationByHandle(entry, FileRenameInfo, info,
                                    static_cast<DWORD>(buffer.size())) != 0;
}

bool SetArchiveThrough(HANDLE entry) {
  FILE_BASIC_INFO basic = {};  // times of 0 stay as they are
  // This replaces the whole set of attributes, so read-only and hidden are cleared too.
  basic.FileAttributes = FILE_ATTRIBUTE_ARCHIVE;
  return SetFileInformationByHandle(entry, FileBasicInfo, &basic, sizeof basic) != 0;
}

// Tells whether an entry was reached without a link on the way. If "sid" is a link to D:\x, then
// "sid\KDEN.txt" resolves to \\?\D:\x\KDEN.txt, which is not below a working folder of \\?\C:\nav.
// A path that could not be resolved counts as not reached directly.
bool SameResolvedPath(const std::wstring& resolved, const std::wstring& working_folder,
                      const std::string& relative) {
  if (resolved.empty() || working_folder.empty()) return false;
  std::wstring expected = working_folder;
  // The root of a drive already ends with a backslash, and a second one would spoil the
  // comparison.
  if (expected.back() != L'\\') expected.push_back(L'\\');
  expected.append(SystemPath(relative));
  // TRUE ignores letter case; the comparison is ordinal, so it does not depend on the user's
  // locale.
  return CompareStringOrdinal(resolved.data(), static_cast<int>(resolved.size()), expected.data(),
                              static_cast<int>(expected.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace sidstar::win32
