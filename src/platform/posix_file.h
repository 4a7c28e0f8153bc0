// Open files of the POSIX backend.
#ifndef SIDSTAR_PLATFORM_POSIX_FILE_H_
#define SIDSTAR_PLATFORM_POSIX_FILE_H_

#include <memory>

#include "platform/platform.h"
#include "platform/posix_walk.h"

namespace sidstar::posix {

// A file handle over a descriptor it owns. Read, write and truncate retry
// EINTR and continue short writes; every other failure raises.
std::unique_ptr<File> FileOverDescriptor(int fd);

// Opens the regular file that `at` names with `flags`; anything else is
// refused with 5 (a symbolic link that is not followed, with 1921).
std::unique_ptr<File> OpenRegular(const Located& at, int flags, bool follow);

}  // namespace sidstar::posix

#endif  // SIDSTAR_PLATFORM_POSIX_FILE_H_
