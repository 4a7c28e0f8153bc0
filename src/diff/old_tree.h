// The tree of the previous cycle that --diff, --map --diff and --report
// --diff compare the working directory with.
#ifndef SIDSTAR_DIFF_OLD_TREE_H_
#define SIDSTAR_DIFF_OLD_TREE_H_

#include <memory>
#include <string>

#include "platform/platform.h"

namespace sidstar {

// The folder `path` (as given on the command line) on the system's platform,
// as a tree of sources of an earlier cycle. Raises an Exception naming
// `path` when the folder cannot be opened ("OLD: cannot be read as a tree of
// sources (...)") or holds neither a sid nor a star folder.
std::unique_ptr<Platform> OpenOldTree(const std::string& path);

}  // namespace sidstar

#endif  // SIDSTAR_DIFF_OLD_TREE_H_
