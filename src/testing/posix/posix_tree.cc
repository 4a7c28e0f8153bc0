/*
 * Builds and removes the real POSIX entries that tests need, and provides two disturbances: a held
 * lock and a folder that keeps turning into a link. The working folder is created and entered by
 * its constructor; its destructor goes back and hands the tree to RemoveTree, which relies on
 * ListFolder for the names. The lock lives as long as its descriptor, and the swapping thread as
 * long as its object.
 */
#include "testing/posix/posix_tree.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "testing/real_folder.h"
#include "testing/scoped_working_folder.h"

namespace sidstar::test_support {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

ScopedWorkingFolder::ScopedWorkingFolder() {
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr) Fail("getcwd");
  previous_ = cwd;
  const char* base = std::getenv("TMPDIR");
  // mkdtemp overwrites the six X in place, so the pattern becomes the folder's real path. An empty
  // TMPDIR counts as unset.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/sidstar-test-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) Fail("mkdtemp");
  path_ = pattern;
  if (chdir(path_.c_str()) != 0) Fail("chdir");
}

ScopedWorkingFolder::~ScopedWorkingFolder() {
  // If the way back is barred, the folder stays where it is. Exceptions from the removal stop
  // here, because one leaving a destructor would end the test run.
  if (chdir(previous_.c_str()) != 0) return;
  try {
    RemoveTree(path_);
  } catch (...) {
  }
}

void MakeSymlink(const std::string& target, const std::string& link) {
  if (symlink(target.c_str(), link.c_str()) != 0) Fail("symlink " + link);
}

void MakeHardLink(const std::string& target, const std::string& link) {
  if (::link(target.c_str(), link.c_str()) != 0) Fail("link " + link);
}

void MakeFifo(const std::string& path) {
  if (mkfifo(path.c_str(), 0666) != 0) Fail("mkfifo " + path);
}

void MakeSocket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) Fail("socket");
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  close(fd);
  if (bound != 0) Fail("bind " + path);
}

void SetMode(const std::string& path, unsigned mode) {
  if (chmod(path.c_str(), mode) != 0) Fail("chmod " + path);
}

unsigned Mode(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) Fail("lstat " + path);
  return st.st_mode & 07777;
}

bool IsSymlink(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void RemoveTree(const std::string& path) {
  // lstat looks at a link itself, so a link to a folder is unlinked and its target is left alone.
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    // Listing a folder and removing its entries need the owner's read, write and search permission
    // on it.
    chmod(path.c_str(), 0700);
    for (const std::string& name : ListFolder(path)) RemoveTree(path + "/" + name);
    if (rmdir(path.c_str()) != 0) Fail("rmdir " + path);
  } else if (unlink(path.c_str()) != 0) {
    Fail("unlink " + path);
  }
}

HeldFolderLock::HeldFolderLock(const std::string& path)
    : fd_(open((path + "/Sid_Star.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
  struct flock first_byte = {};
  first_byte.l_type = F_WRLCK;
  // F_SETLK fails at once instead of waiting when another process has the byte. The lock ends as
  // soon as this process closes any descriptor of the file, so the test must not open and close it
  // meanwhile.
  first_byte.l_whence = SEEK_SET;
  first_byte.l_len = 1;
  if (fd_ < 0 || fcntl(fd_, F_SETLK, &first_byte) != 0) Fail("lock " + path);
}

HeldFolderLock::~HeldFolderLock() { close(fd_); }

FolderLinkSwapper::FolderLinkSwapper(std::string folder, std::string hold, std::string target)
    : folder_(std::move(folder)), hold_(std::move(hold)), target_(std::move(target)) {
  // Started in the body, once all members, the flag and counter included, are initialised.
  thread_ = std::thread([this] {
    while (!stop_) SwapOnce();
  });
}

FolderLinkSwapper::~FolderLinkSwapper() {
  stop_ = true;
  thread_.join();
}

void FolderLinkSwapper::SwapOnce() {
  if (rename(folder_.c_str(), hold_.c_str()) != 0) {
    std::this_thread::yield();
    return;
  }
  // Fails when something has already recreated `folder`; such a round is not counted as a swap.
  if (symlink(target_.c_str(), folder_.c_str()) == 0) {
    ++swaps_;
    unlink(folder_.c_str());  // may already be gone: the purge removes links
  }
  rename(hold_.c_str(), folder_.c_str());
}

void MakeTreeReadOnly(const std::string& path) {
  std::string slashed = path;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  // Clears the write bits of group and others too: 0644 becomes 0444.
  SetMode(slashed, Mode(slashed) & ~0222u);
}

}  // namespace sidstar::test_support
