// Where the procedure documents of an import are: every file under a folder,
// through all its subfolders, whose name ends in ".procedures.xml".
#ifndef SIDSTAR_IMPORT_SOURCE_WALK_H_
#define SIDSTAR_IMPORT_SOURCE_WALK_H_

#include <functional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace sidstar {

// Whether `name` ends in ".procedures.xml", letter case ignored.
bool IsProceduresFileName(std::string_view name);

// Calls `visit` with the path of every such file under `folder` ("" for the
// platform's own root), depth first in listing order. Links, to files or
// folders, are never followed: a tree that links into itself or elsewhere
// brings in nothing from outside. Raises the EInOutError of a folder that
// cannot be listed, and what `visit` raises.
void ForEachProceduresFile(Platform& platform, const std::string& folder,
                           const std::function<void(const std::string& path)>& visit);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_SOURCE_WALK_H_
