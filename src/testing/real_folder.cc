/*
 * Writes, reads, lists and copies entries of the real file system for tests. ListFolder feeds both
 * tree walks: ListTree recurses through it and hands its paths to ReadTree, while CopyTree
 * recurses by itself and carries each file whole through memory. The walks judge an entry by
 * symlink_status, so a link below the root is never entered. The functions at the end accept "\"
 * between components, convert the path and pass it to the plain ones.
 */
#include "testing/real_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "testing/scoped_working_folder.h"

namespace sidstar::test_support {
namespace fs = std::filesystem;

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // A failed open leaves the stream failed as well, so this one check covers both opening and
  // writing.
  if (!out) throw std::runtime_error("write " + path);
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void MakeFolders(const std::string& path) { fs::create_directories(path); }

bool Exists(const std::string& path) {
  std::error_code error;
  // A link whose target is gone still exists here; a status the system cannot determine counts as
  // absent.
  return fs::exists(fs::symlink_status(path, error));
}

std::vector<std::string> ListFolder(const std::string& path) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> ListTree(const std::string& root) {
  std::vector<std::string> paths;
  for (const std::string& name : ListFolder(root)) {
    const std::string full = root + "/" + name;
    if (fs::is_directory(fs::symlink_status(full))) {
      paths.push_back(name + "/");
      for (const std::string& below : ListTree(full)) paths.push_back(name + "/" + below);
    } else {
      paths.push_back(name);
    }
  }
  // Sorted parts do not join into a sorted whole: folder "a" sorts before "a.txt", but as "a/" it
  // belongs after it, since '.' is less than '/'.
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::map<std::string, std::string> ReadTree(const std::string& root) {
  std::map<std::string, std::string> tree;
  for (const std::string& path : ListTree(root)) {
    const std::string full = root + "/" + path;
    const bool folder_or_link = path.ends_with('/') || fs::is_symlink(fs::symlink_status(full));
    tree[path] = folder_or_link ? "" : ReadFile(full).value_or("<unreadable>");
  }
  return tree;
}

void CopyTree(const std::string& from, const std::string& to) {
  MakeFolders(to);
  for (const std::string& name : ListFolder(from)) {
    const std::string source = from + "/" + name;
    // Links and special files match neither branch below and are left out of the copy.
    const fs::file_status status = fs::symlink_status(source);
    if (fs::is_directory(status)) {
      CopyTree(source, to + "/" + name);
    } else if (fs::is_regular_file(status)) {
      WriteFile(to + "/" + name, ReadFile(source).value_or(""));
    }
  }
}

namespace {

// The tree helpers take "\" between components, which POSIX reads as a byte
// of the name.
std::string NativePath(std::string path) {
#ifndef _WIN32
  std::replace(path.begin(), path.end(), '\\', '/');
#endif
  return path;
}

}  // namespace

void PutTreeFile(const std::string& path, const std::string& content) {
  WriteFile(NativePath(path), content);
}
void PutTreeFolder(const std::string& path) { MakeFolders(NativePath(path)); }
std::optional<std::string> TreeFileContent(const std::string& path) {
  return ReadFile(NativePath(path));
}
bool TreeEntryExists(const std::string& path) { return Exists(NativePath(path)); }

}  // namespace sidstar::test_support
