/*
 * Compares, splits and matches names byte by byte, without locale or system calls. Comparison,
 * ordering, patterns and device names share one ASCII upper-casing, so they agree on which letters
 * are equal. The splitting functions that return views point into the caller's text, which must
 * outlive them.
 */
#include "platform/path_rules.h"

#include <algorithm>

namespace sidstar {
namespace {

unsigned char Upper(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }

}  // namespace

// Empty components are kept: "a\\b" with two backslashes gives "a", "" and "b", and an empty path
// gives one empty component.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> components;
  size_t begin = 0;
  while (true) {
    const size_t end = path.find('\\', begin);
    if (end == std::string_view::npos) {
      components.push_back(path.substr(begin));
      return components;
    }
    components.push_back(path.substr(begin, end - begin));
    begin = end + 1;
  }
}

bool IsNameableComponent(std::string_view component) {
  return !component.empty() && component != "." && component != "..";
}

bool FoldedEquals(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal reads as many bytes from `b` as `a` has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return Upper(static_cast<unsigned char>(x)) == Upper(static_cast<unsigned char>(y));
         });
}

void FoldCase(std::string& text) {
  for (char& c : text) c = static_cast<char>(Upper(static_cast<unsigned char>(c)));
}

std::string Folded(std::string_view text) {
  std::string folded(text);
  FoldCase(folded);
  return folded;
}

// Folding upward decides where the bytes between the two cases sort: "_" (95) comes after "Z"
// (90), and so after "z" too.
bool ListingOrderLess(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const unsigned char x = Upper(static_cast<unsigned char>(a[i]));
    const unsigned char y = Upper(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  // Names equal but for case still get a fixed order, "A" before "a", so only identical names tie.
  return a < b;
}

bool MatchesPattern(std::string_view pattern, std::string_view name) {
  // Without this, "*.*" would demand a dot and miss a name such as "README".
  if (pattern == "*.*") return true;
  // Iterative glob with single-star backtracking: linear in practice, never
  // exponential on hostile names.
  size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || Upper(static_cast<unsigned char>(pattern[p])) ==
                                         Upper(static_cast<unsigned char>(name[n])))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      // Lets the last star take one more byte and retries behind it. For "*ab" on "aab", the star
      // first takes nothing, "b" fails against the second "a", and the retry from there matches.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

void SplitLastComponent(std::string_view path, std::string_view& folder, std::string_view& last) {
  const size_t slash = path.rfind('\\');
  if (slash == std::string_view::npos) {
    folder = {};
    last = path;
  } else {
    folder = path.substr(0, slash);
    last = path.substr(slash + 1);
  }
}

std::string InsideFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty()) path.push_back('\\');
  return path.append(name);
}

CommandLinePlace PlaceOnCommandLine(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  const size_t cut = path.find_last_of("/\\");
  if (cut == std::string::npos) return {"", path};
  // The root keeps its separator: "C:\x" has its cut at 2 and gives "C:\" and "x", while "/tmp/x"
  // has it at 4 and gives "/tmp".
  const bool root = cut == 0 || (cut == 2 && path[1] == ':');
  return {path.substr(0, root ? cut + 1 : cut), path.substr(cut + 1)};
}

bool IsWindowsDeviceName(std::string_view name) {
  // Cut at the first dot, then blanks dropped: "nul .tar.gz" becomes "NUL " and then "NUL".
  std::string base = Folded(name.substr(0, name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (const std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (base == device) return true;
  }
  const bool numbered =
      base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0);
  // `numbered` guards the index, as a shorter base has no fourth byte. "COM10" has five bytes and
  // is no device.
  return numbered && base[3] >= '0' && base[3] <= '9';
}

}  // namespace sidstar
