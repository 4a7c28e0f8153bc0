// Where the procedure documents of an import are: every file under a folder,
// through all its subfolders, whose name ends in ".procedures.xml".
#ifndef SIDSTAR_IMPORT_SOURCE_WALK_H_
#define SIDSTAR_IMPORT_SOURCE_WALK_H_

#include <functional>
#include <string>

#include "platform/errors.h"
#include "platform/platform.h"

namespace sidstar {

// What a walk calls for what it finds.
struct ProceduresFileVisit {
  // Each such file, by its path.
  std::function<void(const std::string& path)> file;
  // Each entry the walk would read or search but that no path can name
  // (its name holds a backslash: see ListingDetail::kEveryName), a file of
  // such a name or a folder, which may hold any. `path` is the folder's
  // path and the name as it stands, joined by a backslash: to be shown, not
  // opened.
  std::function<void(const std::string& path, bool is_folder)> unnameable;
};

// A folder of the walk that could not be listed, by its path, with the
// listing's failure.
class EFolderNotListed : public EInOutError {
 public:
  EFolderNotListed(const EInOutError& error, std::string path)
      : EInOutError(error), path_(std::move(path)) {}
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Visits every such file under `folder` ("" for the platform's own root),
// depth first in listing order, and every entry that would be one or would
// be searched but cannot be named. Links, to files or folders, are never
// followed: a tree that links into itself or elsewhere brings in nothing
// from outside. Raises EFolderNotListed for a folder that cannot be listed,
// and what `visit` raises.
void ForEachProceduresFile(Platform& platform, const std::string& folder,
                           const ProceduresFileVisit& visit);

// Why an entry of a name no path can name is not read, in words, for the
// file (or the folder, `is_folder`) it names.
std::string UnnameableEntryWords(bool is_folder);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_SOURCE_WALK_H_
