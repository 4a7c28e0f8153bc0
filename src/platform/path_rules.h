// Name rules shared by the backends that have to emulate a Windows file system
// (POSIX, in-memory): backslash paths, ASCII case folding, listing order and
// wildcard patterns. Pure functions; no system calls.
#ifndef SIDSTAR_PLATFORM_PATH_RULES_H_
#define SIDSTAR_PLATFORM_PATH_RULES_H_

#include <string>
#include <string_view>
#include <vector>

namespace sidstar {

// Splits a backslash path into its components, in order.
std::vector<std::string_view> SplitPath(std::string_view path);

// False for a component that can never name an entry: empty, "." or "..".
bool IsNameableComponent(std::string_view component);

// Equality under ASCII case folding (A-Z = a-z, other bytes as themselves).
bool FoldedEquals(std::string_view a, std::string_view b);

// Upper-cases the ASCII letters of `text` in place, the folding that name
// comparisons use: texts fold to the same result exactly when FoldedEquals.
void FoldCase(std::string& text);

// `text` with its ASCII letters upper-cased, as FoldCase leaves it.
std::string Folded(std::string_view text);

// Listing order: ascending by the ASCII-upper-cased name, ties by raw bytes.
bool ListingOrderLess(std::string_view a, std::string_view b);

// Case-insensitive wildcard match: '*' any run of bytes, '?' exactly one byte;
// "*.*" matches every name.
bool MatchesPattern(std::string_view pattern, std::string_view name);

// Splits "folder\sub\pattern" into the folder path and the last component.
// A pattern without backslash has an empty folder path.
void SplitLastComponent(std::string_view path, std::string_view& folder, std::string_view& last);

// "folder\name", or `name` alone where `folder` is empty (the working
// directory).
std::string InsideFolder(std::string_view folder, std::string_view name);

// A path as given on the command line ("../site", "/tmp/x", "C:\x", "x"),
// cut into the folder that holds its last component, which goes to the
// system as it stands, and that component, which is a name of the
// platform's. Trailing separators are dropped; "/x" lies in the root folder
// "/", "C:\x" in "C:\", the root of its drive ("C:" alone would be the
// drive's current folder); a bare name in the working directory (empty
// folder).
struct CommandLinePlace {
  std::string folder;
  std::string name;
};
CommandLinePlace PlaceOnCommandLine(std::string path);

// Whether Windows takes the component `name` for a device wherever it
// stands in a path: CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM0-COM9 or
// LPT0-LPT9, in any letter case, alone or before an extension ("COM1.txt")
// and with blanks after it ("NUL .txt").
bool IsWindowsDeviceName(std::string_view name);

}  // namespace sidstar

#endif  // SIDSTAR_PLATFORM_PATH_RULES_H_
