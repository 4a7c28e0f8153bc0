// src/platform/posix: the POSIX backend, where the system's own headers may be seen.
#include "platform/posix/posix_run_lock.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/errors.h"
#include "platform/posix/posix_errors.h"

namespace sidstar::posix {
namespace {

enum class Attempt { kTaken, kHeldElsewhere, kUnavailable };

// Locks the first byte only: a byte lock is what every system and network
// file system agrees on, and the file holds no data to guard.
Attempt LockFirstByte(int fd) {
  struct flock range = {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  range.l_start = 0;
  range.l_len = 1;
#ifdef F_OFD_SETLK
  int command = F_OFD_SETLK;
#else
  int command = F_SETLK;
#endif
  while (fcntl(fd, command, &range) != 0) {
    switch (errno) {
      case EINTR:
        continue;
      case EAGAIN:
      case EACCES:
        return Attempt::kHeldElsewhere;
      case EINVAL:
        // A kernel older than open file description locks.
        if (command != F_SETLK) {
          command = F_SETLK;
          continue;
        }
        return Attempt::kUnavailable;
      case ENOLCK:
      case EOPNOTSUPP:
      case ENOSYS:
        return Attempt::kUnavailable;
      default:
        throw EInOutError(IoErrorNumber(errno));
    }
  }
  return Attempt::kTaken;
}

// Whether the lock file's name still leads to the file locked: one that
// another program deleted or replaced meanwhile would be a lock nobody else
// meets.
bool StillNamed(int fd, int folder, const char* name) {
  struct stat opened, named;
  if (fstat(fd, &opened) != 0) throw EInOutError(IoErrorNumber(errno));
  if (fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0) return false;
  return opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

UniqueFd OpenLockFile(int folder, const char* name) {
  // O_NONBLOCK: a FIFO put in its place must not hold the run up.
  UniqueFd file(openat(folder, name, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
  if (file.Get() < 0) {
    throw EInOutError(errno == ELOOP ? kErrorAccessDenied : IoErrorNumber(errno));
  }
  struct stat facts;
  if (fstat(file.Get(), &facts) != 0) throw EInOutError(IoErrorNumber(errno));
  if (!S_ISREG(facts.st_mode)) throw EInOutError(kErrorAccessDenied);
  return file;
}

}  // namespace

RunLock LockWorkingFolder(const std::string& lock_file, UniqueFd& held) {
  try {
    return LockFileInFolder(AT_FDCWD, lock_file, held);
  } catch (const EInOutError& error) {
    throw RunLockFailure(lock_file, error.Number());
  }
}

RunLock LockFileInFolder(int folder, const std::string& name, UniqueFd& held) {
  for (;;) {
    UniqueFd file = OpenLockFile(folder, name.c_str());
    switch (LockFirstByte(file.Get())) {
      case Attempt::kHeldElsewhere:
        return RunLock::kHeldElsewhere;
      case Attempt::kUnavailable:
        return RunLock::kUnavailable;
      case Attempt::kTaken:
        if (!StillNamed(file.Get(), folder, name.c_str())) continue;
        held = std::move(file);
        return RunLock::kTaken;
    }
  }
}

}  // namespace sidstar::posix
