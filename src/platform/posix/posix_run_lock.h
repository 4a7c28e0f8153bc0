// src/platform/posix: the POSIX backend, where the system's own headers may be seen.
// One run at a time per working directory, on POSIX.
#ifndef SIDSTAR_PLATFORM_POSIX_POSIX_RUN_LOCK_H_
#define SIDSTAR_PLATFORM_POSIX_POSIX_RUN_LOCK_H_

#include <string>

#include "platform/platform.h"
#include "platform/posix/unique_fd.h"

namespace sidstar::posix {

// Takes the run's lock (Platform::LockWorkingFolder): a write record lock on
// the first byte of the file `lock_file` of the working directory, opened
// without following a link, kept in `held`. An open file description's lock
// where the system has them, so two takers in one process exclude each
// other too; the classic process lock otherwise. Both conflict with the
// locks that wine takes for LockFileEx and that an SMB or NFS client
// forwards to its server.
RunLock LockWorkingFolder(const std::string& lock_file, UniqueFd& held);

// The same lock on the file `name` in the open folder `folder`
// (Platform::LockFile); raises the EInOutError of a file that cannot be
// opened or is no regular file.
RunLock LockFileInFolder(int folder, const std::string& name, UniqueFd& held);

}  // namespace sidstar::posix

#endif  // SIDSTAR_PLATFORM_POSIX_POSIX_RUN_LOCK_H_
