// Test-only helpers for tests that work on real folders under Windows (or
// wine). Linked into the test support library, never into the program; kept
// in the platform layer so no test includes <windows.h>. Paths are relative
// to the working directory and use "\" between components.
#ifndef SIDSTAR_PLATFORM_WIN32_TEST_SUPPORT_H_
#define SIDSTAR_PLATFORM_WIN32_TEST_SUPPORT_H_

#include <cstdint>
#include <optional>
#include <string>

#include "testing/scoped_working_folder.h"

namespace sidstar::test_support {

// Creates or replaces a file with `content`. Throws on failure.
void PutFile(const std::string& path, const std::string& content);
// The content of a file, or nothing when it cannot be read.
std::optional<std::string> FileContent(const std::string& path);
// Creates one folder. Throws on failure.
void MakeFolder(const std::string& path);
// The same, by UTF-16 paths, for names that no code page may hold.
void PutFileWide(const std::wstring& path, const std::string& content);
void MakeFolderWide(const std::wstring& path);
bool Exists(const std::string& path);
// The entry's attribute word as the system reports it; throws when missing.
uint32_t Attributes(const std::string& path);
// Sets the entry's attribute word. Throws on failure.
void SetAttributes(const std::string& path, uint32_t attributes);
// Gives the file at `target` the further name `link`. Throws on failure.
void MakeHardLink(const std::string& link, const std::string& target);
// Makes a symbolic link to a file or folder; `target` is relative to the
// link's folder. False where the system makes none (without the privilege,
// or under wine, which accepts the call and makes nothing).
bool MakeSymbolicLink(const std::string& link, const std::string& target, bool to_folder);

// Holds an existing file open with no sharing at all, as another program
// may, so that every other opening and the deletion fail while it lives.
class HeldOpenFile {
 public:
  explicit HeldOpenFile(const std::string& path);
  ~HeldOpenFile();
  HeldOpenFile(const HeldOpenFile&) = delete;
  HeldOpenFile& operator=(const HeldOpenFile&) = delete;

 private:
  void* handle_;
};

}  // namespace sidstar::test_support

#endif  // SIDSTAR_PLATFORM_WIN32_TEST_SUPPORT_H_
