// src/testing/win32: test support that needs the system's own headers, Windows only.
// The real tree's Windows-only entries for the system backend's tests:
// attributes, links, names no code page holds, a file another program holds
// open. Paths are relative to the working directory and use "\" between
// components.
#ifndef SIDSTAR_TESTING_WIN32_WIN32_TREE_H_
#define SIDSTAR_TESTING_WIN32_WIN32_TREE_H_

#include <cstdint>
#include <string>

namespace sidstar::test_support {

// A file with `content` and a folder by UTF-16 paths, for names that no
// code page may hold. Throw on failure.
void PutFileWide(const std::wstring& path, const std::string& content);
void MakeFolderWide(const std::wstring& path);
// `path` as a full path with the "\\?\" prefix, which the system takes as it
// stands: the way WSL makes a file that Windows otherwise takes for a device
// (sid\COM1.txt), and the only way to reach it again.
std::wstring VerbatimPath(const std::string& path);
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

#endif  // SIDSTAR_TESTING_WIN32_WIN32_TREE_H_
