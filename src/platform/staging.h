// Writing beside a place and renaming in: a file or a folder is made under a
// free name beside its target, filled there, and then renamed onto the
// target whole or removed, so that the target is never seen half made. The
// names beside follow a scheme of the caller's, by which free names are also
// found where nothing is made yet (a page's name beside a file of the
// user's).
#ifndef SIDSTAR_PLATFORM_STAGING_H_
#define SIDSTAR_PLATFORM_STAGING_H_

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace sidstar {

// How the names of a stem S are spelled, tried in turn from n = 1: first
// prefix S first_suffix, then prefix S before_number n after_number for n
// from 2 up to `last`.
struct NameScheme {
  std::string_view prefix;
  std::string_view first_suffix;
  std::string_view before_number;
  std::string_view after_number;
  int last;
  // Where a name would be longer than the file systems of the backends take
  // one, or the system found one too long, S is cut in it, where a
  // character ends, so that the name is no longer than S and fits wherever
  // S fits. Such names are no names of S for StemsOf.
  bool shortens = false;

  // The `n`th name of `stem`, cut short with `shortened` (where the scheme
  // shortens).
  std::string Name(std::string_view stem, int n, bool shortened = false) const;

  // The stems that `name` is a name of, in the order of their n: for
  // ".KDEN.html.2.part" under {".", ".part", ".", ".part", 20}
  // "KDEN.html.2" (n = 1) and "KDEN.html" (n = 2). A number is written
  // without zeros in front; an empty stem is none.
  std::vector<std::string> StemsOf(std::string_view name) const;
};

// A scheme's `last` where names are tried until one is free.
constexpr int kAsManyAsNeeded = std::numeric_limits<int>::max();

// The first name of `stem` under `scheme` that `take` (given the name and
// its n) takes, returning true; empty when it takes none. A name that
// Windows takes for a device is never tried, on any system, so that a tree
// is given the same names on every system. Where the scheme shortens, an
// EInOutError of a name too long from `take` has that name and the later
// ones tried cut short; anything else `take` raises passes through.
std::string TakeFreeName(const NameScheme& scheme, std::string_view stem,
                         const std::function<bool(const std::string& name, int n)>& take);

// What is made beside the target.
enum class Staged { kFile, kFolder };

// A file or a folder made beside its target under a free name, until it is
// renamed onto the target (Keep) or removed (Discard). Destroying it
// removes it when neither was done, failures unsaid.
class StagedEntry {
 public:
  // Makes a new empty entry beside `target` (a path of `platform`) under
  // the first name of `scheme` that no entry holds, in any letter case: a
  // file open for writing, or a folder. With `first_is_remnant` (a file), an
  // entry of the first name is taken for a remnant of the caller's own, left
  // when the process was cut short: it is removed, as a file, and the name
  // taken. Raises the EInOutError of a failed create or make, with the
  // system's cause; when every name is held, kErrorAlreadyExists for a file
  // and kErrorAccessDenied for a folder.
  StagedEntry(Platform& platform, std::string target, const NameScheme& scheme, Staged kind,
              bool first_is_remnant = false);
  ~StagedEntry();
  StagedEntry(const StagedEntry&) = delete;
  StagedEntry& operator=(const StagedEntry&) = delete;

  // The staged entry's path.
  const std::string& Path() const { return path_; }

  // Writes all of `content` into the staged file and closes it. Raises the
  // error of a failed write or close.
  void Write(std::string_view content);

  // Makes the folder `name` in the staged folder, to be removed with it.
  // Raises the EInOutError of a failed make; kErrorAccessDenied when an
  // entry holds the name.
  void MakeFolder(std::string_view name);

  // Writes `content` as the new file `path` (relative, "sid\KDEN.txt") in
  // the staged folder, to be removed with it. The folder is the caller's
  // own, and the caller gives no path twice, letter case ignored
  // (CreateNewInOwnFolder). Raises the EInOutError of a failed create,
  // write or close; kErrorAlreadyExists when the name is held. What was
  // created stays for Discard.
  void WriteFile(const std::string& path, std::string_view content);

  // Renames the staged entry onto the target, never through a link: a file
  // replaces a file or link of the target's name as an entry (RenameFile),
  // a folder takes only a name that no entry holds (RenameFolder). False
  // when it could not be renamed; it then stays staged, for Discard.
  bool Keep();

  // Removes what was staged: the files written in the folder in the order
  // written, then its folders in the order made, then the entry itself;
  // true when none of them is left. An interruption raised by one of these
  // calls, before it acts, has the call made again and is raised once
  // everything is removed. Nothing is done once kept or discarded.
  bool Discard();

 private:
  bool Take(const std::string& path, bool remnant);

  Platform& platform_;
  std::string target_;
  Staged kind_;
  std::string path_;
  std::unique_ptr<File> file_;  // the staged file, while open
  std::vector<std::string> files_;
  std::vector<std::string> folders_;
  bool done_ = false;
};

}  // namespace sidstar

#endif  // SIDSTAR_PLATFORM_STAGING_H_
