// src/testing/posix: test support that needs the system's own headers, POSIX only.
// The real tree's POSIX-only entries, for the system backend's tests and the
// hostile trees: links, FIFOs, sockets, modes, the run's lock held as another
// build holds it, and a folder swapped for a link under a running program.
#ifndef SIDSTAR_TESTING_POSIX_POSIX_TREE_H_
#define SIDSTAR_TESTING_POSIX_POSIX_TREE_H_

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace sidstar::test_support {

// Entries on "/"-separated paths relative to the working directory; each
// throws when the system refuses.
void MakeSymlink(const std::string& target, const std::string& link);
void MakeHardLink(const std::string& target, const std::string& link);
void MakeFifo(const std::string& path);
void MakeSocket(const std::string& path);
void SetMode(const std::string& path, unsigned mode);
unsigned Mode(const std::string& path);  // permission bits, not following links
bool IsSymlink(const std::string& path);
// Removes a tree, opening up folders whose modes would stop it.
void RemoveTree(const std::string& path);

// Holds the run's lock of the folder `path` as another build would: a
// process's record lock (F_SETLK) on the first byte of its Sid_Star.lock,
// the lock that wine's server takes for sidstar.exe's LockFileEx.
class HeldFolderLock {
 public:
  explicit HeldFolderLock(const std::string& path);
  ~HeldFolderLock();
  HeldFolderLock(const HeldFolderLock&) = delete;
  HeldFolderLock& operator=(const HeldFolderLock&) = delete;

 private:
  int fd_;
};

// Keeps replacing the folder `folder` by a symbolic link to `target` on a
// thread of its own, to race whatever works below `folder` meanwhile. Each
// swap moves the real folder to `hold`, plants the link, removes it and moves
// the folder back; a step that fails because the folder has gone is skipped.
// All paths are "/"-separated, relative to the working directory.
class FolderLinkSwapper {
 public:
  FolderLinkSwapper(std::string folder, std::string hold, std::string target);
  // Stops the thread after its current swap, leaving the real folder back in
  // place when it still exists.
  ~FolderLinkSwapper();
  FolderLinkSwapper(const FolderLinkSwapper&) = delete;
  FolderLinkSwapper& operator=(const FolderLinkSwapper&) = delete;
  // The number of times the link stood in the folder's place so far.
  uint64_t Swaps() const { return swaps_; }

 private:
  void SwapOnce();

  std::string folder_, hold_, target_;
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> swaps_{0};
  std::thread thread_;
};

}  // namespace sidstar::test_support

#endif  // SIDSTAR_TESTING_POSIX_POSIX_TREE_H_
