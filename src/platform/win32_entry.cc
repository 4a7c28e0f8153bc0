/*
 * Opens a file system entry without following a link at its end, reports what it is, and deletes,
 * renames or re-marks it through that same handle. Working on the handle means the change reaches
 * the entry that was examined, even if its name has since come to mean another. To tell whether
 * links in the parent folders led elsewhere, the entry's resolved path is compared with the
 * resolved working folder plus the relative path asked for.
 */
#include "platform/win32_entry.h"

#include <cstring>
#include <vector>

namespace sidstar::win32 {
namespace {

// Empty when the system cannot say.
std::string ResolvedPathOf(HANDLE handle) {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleA(handle, path.data(), path.size(),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return std::string();
    // A result that did not fit gives the size it needs, terminator included.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    // The returned size, say 300 for 299 characters, becomes the new buffer size; the next call
    // then returns 299, which passes the test above.
    path.assign(length, '\0');
  }
}

std::wstring Widened(const std::string& text) {
  const int length =
      MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

}  // namespace

// The resolved path is cached against the current directory's name and looked up again when that
// name changes. If the name cannot be read, it is looked up on every call. The returned reference
// shows the new value after a later call.
const std::string& ResolvedWorkingFolder::Get() {
  char buffer[MAX_PATH * 4];
  const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
  const std::string current =
      length > 0 && length < sizeof buffer ? std::string(buffer, length) : std::string();
  if (current.empty() || current != current_) {
    current_ = current;
    // The working directory may itself be reached through a link: that one
    // is the user's choice, and everything below it is compared from there.
    UniqueHandle folder(CreateFileA(".", FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    resolved_ = folder.Valid() ? ResolvedPathOf(folder.Get()) : std::string();
  }
  return resolved_;
}

// Backup semantics let folders be opened too. Only the last part of the path is kept from being
// followed; links in its parents still are, which LookAt detects.
UniqueHandle OpenEntryItself(const std::string& path, DWORD access) {
  return UniqueHandle(CreateFileA(
      path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

EntryFacts LookAt(HANDLE entry, const std::string& path, const std::string& working_folder) {
  EntryFacts facts;
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(entry, &information)) return facts;
  const DWORD attributes = information.dwFileAttributes;
  facts.is_link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // A link to a folder carries both attributes and counts only as a link.
  facts.is_folder = folder && !facts.is_link;
  facts.has_other_names = !folder && information.nNumberOfLinks > 1;
  facts.reached_directly = SameResolvedPath(ResolvedPathOf(entry), working_folder, path);
  return facts;
}

bool DeleteThrough(HANDLE entry) {
  FILE_DISPOSITION_INFO disposition = {};
  disposition.DeleteFile = TRUE;
  return SetFileInformationByHandle(entry, FileDispositionInfo, &disposition, sizeof disposition) !=
         0;
}

bool RenameThrough(HANDLE entry, const std::string& to) {
  // A full path: a bare name is taken against the current folder by some
  // systems rather than the entry's own.
  const std::wstring name = Widened(to);
  // The structure already holds one character of the name, so the zeroed buffer leaves room for a
  // terminator. FileNameLength counts bytes without it: 10 for a name of 5 characters.
  std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = TRUE;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
  std::memcpy(info->FileName, name.data(), name.size() * sizeof(wchar_t));
  return SetFileInformationByHandle(entry, FileRenameInfo, info,
                                    static_cast<DWORD>(buffer.size())) != 0;
}

bool SetArchiveThrough(HANDLE entry) {
  FILE_BASIC_INFO basic = {};  // times of 0 stay as they are
  // This replaces the whole attribute set, so read-only, hidden and system are cleared.
  basic.FileAttributes = FILE_ATTRIBUTE_ARCHIVE;
  return SetFileInformationByHandle(entry, FileBasicInfo, &basic, sizeof basic) != 0;
}

// An unresolved path on either side counts as different. The comparison is textual apart from
// case, so `relative` needs backslashes and no dot parts.
bool SameResolvedPath(const std::string& resolved, const std::string& working_folder,
                      const std::string& relative) {
  if (resolved.empty() || working_folder.empty()) return false;
  std::string expected = working_folder;
  // A drive's root already ends in a backslash; other folders do not.
  if (expected.back() != '\\') expected.push_back('\\');
  expected.append(relative);
  const std::wstring a = Widened(resolved);
  const std::wstring b = Widened(expected);
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace sidstar::win32
