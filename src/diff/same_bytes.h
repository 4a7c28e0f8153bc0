// The shortcut for the airports that did not change at all: files of the
// same names holding the same bytes read the same, so there is nothing to
// compare procedure by procedure.
#ifndef SIDSTAR_DIFF_SAME_BYTES_H_
#define SIDSTAR_DIFF_SAME_BYTES_H_

#include <string>
#include <vector>

#include "platform/platform.h"

namespace sidstar {

class SameBytes {
 public:
  // Whether `old_paths` and `new_paths` are the same names, in the same order,
  // of files that hold the same bytes in `old_tree` and `new_tree`. False also
  // when a file cannot be read: the full comparison then names it.
  bool Same(Platform& old_tree, const std::vector<std::string>& old_paths, Platform& new_tree,
            const std::vector<std::string>& new_paths);

 private:
  bool SameFile(Platform& old_tree, Platform& new_tree, const std::string& path);

  std::vector<char> old_buffer_;
  std::vector<char> new_buffer_;
};

}  // namespace sidstar

#endif  // SIDSTAR_DIFF_SAME_BYTES_H_
