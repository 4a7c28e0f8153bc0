#include "diff/old_tree.h"

#include "diff/cycle_diff.h"
#include "platform/errors.h"
#include "platform/system_platform.h"

namespace sidstar {

// The reason alone would not say which folder is meant, so the notice names
// it. A mistyped OLD ("../cycle-2602/sid") would otherwise read as an empty
// tree and pass every procedure off as added.
std::unique_ptr<Platform> OpenOldTree(const std::string& path) {
  std::unique_ptr<Platform> tree;
  try {
    tree = MakeSystemPlatformAt(path);
  } catch (const EInOutError& error) {
    throw Exception(path + ": cannot be read as a tree of sources (" + error.Message() + ")");
  }
  if (!HoldsSourceFolder(*tree)) {
    throw Exception(path +
                    ": holds neither a sid nor a star folder, so it is no tree of "
                    "sources of an earlier cycle");
  }
  return tree;
}

}  // namespace sidstar
