#include "platform/posix_run_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "platform/posix_errors.h"

namespace sidstar::posix {

bool LockWorkingFolder(UniqueFd& held) {
  UniqueFd folder(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() < 0) RaiseErrno(errno);
  while (flock(folder.Get(), LOCK_EX | LOCK_NB) != 0) {
    switch (errno) {
      case EINTR:
        continue;
      case EWOULDBLOCK:
        return false;
      // NFS turns flock() into a byte-range lock, which a folder opened for
      // reading cannot take; some file systems have no locks at all.
      case EBADF:
      case ENOLCK:
      case EOPNOTSUPP:
      case EINVAL:
        return true;
      default:
        RaiseErrno(errno);
    }
  }
  held = std::move(folder);
  return true;
}

}  // namespace sidstar::posix
