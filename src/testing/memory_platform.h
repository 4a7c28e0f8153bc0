// The tests' usual platform: the fault injector over an in-memory tree of its
// own, with the tree's building and inspecting calls at hand. Calls to build
// or inspect the tree are neither recorded nor failed.
#ifndef SIDSTAR_TESTING_MEMORY_PLATFORM_H_
#define SIDSTAR_TESTING_MEMORY_PLATFORM_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testing/fault_platform.h"
#include "testing/memory_tree.h"

namespace sidstar {

class MemoryPlatform : public FaultPlatform {
 public:
  MemoryPlatform() : MemoryPlatform(std::make_unique<MemoryTree>()) {}

  // The tree's own calls; see MemoryTree.
  void AddFile(const std::string& path, const std::string& content) {
    tree_.AddFile(path, content);
  }
  void AddFolder(const std::string& path) { tree_.AddFolder(path); }
  void SetListedAttributes(const std::string& path, uint32_t attributes) {
    tree_.SetListedAttributes(path, attributes);
  }
  void AddListingOnlyEntry(const std::string& folder, const std::string& name,
                           uint32_t attributes) {
    tree_.AddListingOnlyEntry(folder, name, attributes);
  }
  std::optional<std::string> FileContent(const std::string& path) const {
    return tree_.FileContent(path);
  }
  bool Exists(const std::string& path) const { return tree_.Exists(path); }
  std::vector<std::string> Tree() const { return tree_.Tree(); }
  void ReplaceFile(const std::string& path, const std::string& content) {
    tree_.ReplaceFile(path, content);
  }

 private:
  explicit MemoryPlatform(std::unique_ptr<MemoryTree> tree)
      : FaultPlatform(std::move(tree)), tree_(static_cast<MemoryTree&>(Inner())) {}

  MemoryTree& tree_;
};

}  // namespace sidstar

#endif  // SIDSTAR_TESTING_MEMORY_PLATFORM_H_
