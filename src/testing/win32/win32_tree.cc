/*
 * Implements the working folder of a test and the Windows-only entries on the Win32 API. A
 * ScopedWorkingFolder remembers the current directory, creates a fresh folder and moves into it;
 * its destructor moves back and deletes the tree. The other functions resolve relative paths
 * against that working directory, so a test creates the object first. Failures become exceptions
 * through Fail, except in the cleanup, which carries on, and in MakeSymbolicLink, which answers
 * false.
 */
#include "testing/win32/win32_tree.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the C++ library may have set it already
#define NOMINMAX
#endif
#include <windows.h>

#include <stdexcept>

#include "platform/win32/win32_names.h"
#include "testing/real_folder.h"
#include "testing/scoped_working_folder.h"

namespace sidstar::test_support {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  // The number is the calling thread's last error at this moment, so another system call made in
  // between can replace it.
  throw std::runtime_error(what + ": error " + std::to_string(GetLastError()));
}

std::string CurrentFolder() {
  char buffer[MAX_PATH * 4];
  const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
  // When the buffer is too small the result is the size needed, not a length written, so a large
  // value is a failure too.
  if (length == 0 || length >= sizeof buffer) Fail("GetCurrentDirectoryA");
  return std::string(buffer, length);
}

std::string UniqueTemporaryFolder() {
  char base[MAX_PATH + 1];
  const DWORD length = GetTempPathA(sizeof base, base);
  if (length == 0 || length > MAX_PATH) Fail("GetTempPathA");
  // The counter runs on between calls and the process id separates test programs running at once.
  // A name left behind by an earlier process costs one attempt.
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = std::string(base, length) + "sidstar-test-" +
                             std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(++counter);
    // Creating the folder is also the test that the name is free, so no other process can take it
    // between a check and the creation.
    if (CreateDirectoryA(path.c_str(), nullptr)) return path;
    if (GetLastError() != ERROR_ALREADY_EXISTS) Fail("CreateDirectoryA " + path);
  }
  Fail("no free temporary folder name");
}

// Removes a tree, clearing read-only on the way; best effort.
void RemoveTree(const std::string& path) {
  WIN32_FIND_DATAA found;
  const HANDLE listing = FindFirstFileA((path + "\\*").c_str(), &found);
  if (listing != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      const std::string entry = path + "\\" + name;
      const bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        // A link goes as a link: never into it, never its target's attributes.
        folder ? RemoveDirectoryA(entry.c_str()) : DeleteFileA(entry.c_str());
        continue;
      }
      // Windows refuses to delete a read-only entry, so the mark has to go first.
      SetFileAttributesA(entry.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (folder) {
        RemoveTree(entry);
      } else {
        DeleteFileA(entry.c_str());
      }
    } while (FindNextFileA(listing, &found));
    // An open listing keeps the folder in use, so it is closed before the folder itself is
    // removed.
    FindClose(listing);
  }
  RemoveDirectoryA(path.c_str());
}

}  // namespace

ScopedWorkingFolder::ScopedWorkingFolder() : previous_(CurrentFolder()) {
  path_ = UniqueTemporaryFolder();
  if (!SetCurrentDirectoryA(path_.c_str())) Fail("SetCurrentDirectoryA " + path_);
}

// The process has to leave the folder first, because Windows does not remove a current directory;
// if it cannot leave, the tree stays.
ScopedWorkingFolder::~ScopedWorkingFolder() {
  // Verbatim, so that a file named like a device goes too.
  if (SetCurrentDirectoryA(previous_.c_str())) RemoveTree("\\\\?\\" + path_);
}

void PutFileWide(const std::wstring& path, const std::string& content) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) Fail("CreateFileW");
  DWORD written = 0;
  // The leading :: picks the system's function; without it the name would find this namespace's
  // own WriteFile.
  const BOOL ok =
      ::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(file);
  if (!ok || written != content.size()) Fail("WriteFile");
}

std::wstring VerbatimPath(const std::string& path) {
  return win32::Wide("\\\\?\\" + CurrentFolder() + "\\" + path);
}

void MakeFolderWide(const std::wstring& path) {
  if (!CreateDirectoryW(path.c_str(), nullptr)) Fail("CreateDirectoryW");
}

uint32_t Attributes(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) Fail("GetFileAttributesA " + path);
  return attributes;
}

void SetAttributes(const std::string& path, uint32_t attributes) {
  if (!SetFileAttributesA(path.c_str(), attributes)) Fail("SetFileAttributesA " + path);
}

void MakeHardLink(const std::string& link, const std::string& target) {
  if (!CreateHardLinkA(link.c_str(), target.c_str(), nullptr)) Fail("CreateHardLinkA " + link);
}

bool MakeSymbolicLink(const std::string& link, const std::string& target, bool to_folder) {
  DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
  if (to_folder) flags |= SYMBOLIC_LINK_FLAG_DIRECTORY;
  // The second call looks at the link itself, not its target, so a link to something missing still
  // counts as made.
  return CreateSymbolicLinkA(link.c_str(), target.c_str(), flags) &&
         GetFileAttributesA(link.c_str()) != INVALID_FILE_ATTRIBUTES;
}

HeldOpenFile::HeldOpenFile(const std::string& path)
    : handle_(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr)) {
  // CreateFileA reports failure with this value, not null. Throwing here means the destructor
  // never runs on it.
  if (handle_ == INVALID_HANDLE_VALUE) Fail("CreateFileA " + path);
}

HeldOpenFile::~HeldOpenFile() { CloseHandle(handle_); }

void MakeTreeReadOnly(const std::string& path) {
  // Setting replaces the whole word, so the present bits are read and kept: 0x20 becomes 0x21.
  SetAttributes(path, Attributes(path) | FILE_ATTRIBUTE_READONLY);
}

}  // namespace sidstar::test_support
