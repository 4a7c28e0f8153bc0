// src/platform/posix: the POSIX backend, where the system's own headers may be seen.
// Open files of the POSIX backend.
#ifndef SIDSTAR_PLATFORM_POSIX_POSIX_FILE_H_
#define SIDSTAR_PLATFORM_POSIX_POSIX_FILE_H_

#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/posix/posix_walk.h"

namespace sidstar::posix {

// A file handle over a descriptor it owns. Read, write and truncate retry
// EINTR and continue short writes; every other failure raises.
std::unique_ptr<File> FileOverDescriptor(int fd);

// Opens the regular file `name` in the folder `parent` with `flags`; anything
// else is refused with 5 (a symbolic link that is not followed, with 1921).
// Null when no entry of exactly that name exists, so that it can be looked up
// in another letter case.
std::unique_ptr<File> OpenRegularIfPresent(int parent, const char* name, int flags, bool follow);

// As OpenRegularIfPresent for the entry `at` names, raising 2 when it is gone.
std::unique_ptr<File> OpenRegular(const Located& at, int flags, bool follow);

}  // namespace sidstar::posix

#endif  // SIDSTAR_PLATFORM_POSIX_POSIX_FILE_H_
