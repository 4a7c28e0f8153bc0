// An in-memory file system for tests, a Platform of its own. It follows the
// same name rules as the POSIX backend (case-insensitive lookup, listing
// order, wildcard patterns, error numbers 2/3/5). It never fails on its own
// and knows no interruptions or foreign locks: FaultPlatform adds those over
// it, as over any backend.
#ifndef SIDSTAR_TESTING_MEMORY_TREE_H_
#define SIDSTAR_TESTING_MEMORY_TREE_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/exit_status.h"
#include "platform/platform.h"

namespace sidstar {

class MemoryTree : public Platform {
 public:
  MemoryTree();
  ~MemoryTree() override;

  // --- Building and inspecting the tree (never failing) ---
  // Adds a file with `content`, creating folders on the way.
  void AddFile(const std::string& path, const std::string& content);
  void AddFolder(const std::string& path);
  // Overrides the attribute word an entry is listed with (e.g. 17, 1056).
  void SetListedAttributes(const std::string& path, uint32_t attributes);
  // Makes the listing of `folder` also report `name` with `attributes`, as a
  // Windows listing reports "." and "..". No path reaches such an entry. A
  // name holding a backslash is reported as the POSIX backend reports one,
  // only to a listing of every name (ListingDetail::kEveryName).
  void AddListingOnlyEntry(const std::string& folder, const std::string& name, uint32_t attributes);
  // The content of a file, or nothing when the path names no file.
  std::optional<std::string> FileContent(const std::string& path) const;
  bool Exists(const std::string& path) const;
  // Every path in the tree, folders with a trailing "\", in listing order.
  std::vector<std::string> Tree() const;
  // Puts a new file with `content` in the place of the file at `path`, as a
  // rename over it does: handles open on the old file go on reading it.
  // (AddFile changes a file in place, which open handles see.)
  void ReplaceFile(const std::string& path, const std::string& content);
  const std::vector<std::string>& Notices() const { return notices_; }

  // --- Platform ---
  void ShowNotice(const std::string& text) override { notices_.push_back(text); }
  // The lock is always free: no other run shares the tree.
  RunLock LockWorkingFolder(const std::string&) override { return RunLock::kTaken; }
  void CatchInterruptions() override {}
  void CheckInterruption() override {}
  // Never reached: nothing here raises an interruption.
  int EndInterrupted() override { return kExitFailure; }

  struct Node;

 protected:
  std::unique_ptr<Listing> DoOpenListing(const std::string& pattern, ListingEntry& first,
                                         ListingDetail detail) override;
  std::unique_ptr<File> DoOpenForReading(const std::string& path) override;
  std::unique_ptr<File> DoOpenExistingForWriting(const std::string& path) override;
  std::unique_ptr<File> DoCreateNewForWriting(const std::string& path) override;
  bool DoCreateFolder(const std::string& path) override;
  bool DoSetArchiveAttribute(const std::string& path) override;
  bool DoRemoveFile(const std::string& path) override;
  bool DoRemoveFolder(const std::string& path) override;
  bool DoRenameFile(const std::string& from, const std::string& to) override;
  bool DoRenameFolder(const std::string& from, const std::string& to) override;
  // Likewise free; the file is made as the system backends make it.
  RunLock DoLockFile(const std::string& path) override;

 private:
  struct Lookup;
  Lookup Find(const std::string& path) const;
  Node* Ensure(const std::string& path, bool folder);

  std::unique_ptr<Node> root_;
  std::vector<std::string> notices_;
};

}  // namespace sidstar

#endif  // SIDSTAR_TESTING_MEMORY_TREE_H_
