// Test support on real folders, written once over <filesystem> for every
// system. Paths are relative to the working directory, spelled as the system
// spells them ("/" on POSIX, "\" or "/" on Windows). Each throws when the
// system refuses, unless it says otherwise.
#ifndef SIDSTAR_TESTING_REAL_FOLDER_H_
#define SIDSTAR_TESTING_REAL_FOLDER_H_

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sidstar::test_support {

// Creates or replaces a file with `content`.
void WriteFile(const std::string& path, const std::string& content);
// The content of a file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path);
// Creates a folder and every missing folder above it.
void MakeFolders(const std::string& path);
bool Exists(const std::string& path);  // a link counts as itself where the system says so
// Names in a folder, sorted bytewise, without "." and "..".
std::vector<std::string> ListFolder(const std::string& path);
// Every path below `root` ("a/", "a/b.dat"), sorted; folders end with "/".
std::vector<std::string> ListTree(const std::string& root);
// Every path below `root`, as ListTree gives them, with what each holds: a
// file its content, "<unreadable>" where it cannot be read; a folder and a
// link "", so that nothing outside the tree is read through a link.
std::map<std::string, std::string> ReadTree(const std::string& root);
// Copies a folder tree (regular files and folders only).
void CopyTree(const std::string& from, const std::string& to);

}  // namespace sidstar::test_support

#endif  // SIDSTAR_TESTING_REAL_FOLDER_H_
