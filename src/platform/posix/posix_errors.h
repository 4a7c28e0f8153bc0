// src/platform/posix: the POSIX backend, where the system's own headers may be seen.
// Win32 error numbers for the POSIX backend's failures.
#ifndef SIDSTAR_PLATFORM_POSIX_POSIX_ERRORS_H_
#define SIDSTAR_PLATFORM_POSIX_POSIX_ERRORS_H_

#include <cstdint>

namespace sidstar::posix {

// The I/O error number that a failure with this errno carries: ENOENT 2,
// ENOTDIR and ENAMETOOLONG 3, EMFILE/ENFILE 4, EACCES/EPERM/EISDIR/EROFS 5,
// ENOMEM 8, EBUSY/ETXTBSY 32, ENOSPC/EDQUOT 112, EEXIST 183, EFBIG 223,
// EIO 1117, ELOOP 1921, any other the errno itself.
int32_t IoErrorNumber(int error);

// The finer cause of a failure with this errno, where the number merges it
// with others: EROFS 19 (a read-only file system), ENOTDIR 267 (a file where
// a folder should be), ENAMETOOLONG 206; else the number itself.
int32_t IoErrorCause(int error);

// Raises the EInOutError of a failure with this errno, with its cause.
[[noreturn]] void RaiseErrno(int error);

// The same for a failure on the way to the last component of a path, where a
// missing folder is "Invalid filename" (3), not "File not found".
[[noreturn]] void RaiseOnTheWay(int error);

}  // namespace sidstar::posix

#endif  // SIDSTAR_PLATFORM_POSIX_POSIX_ERRORS_H_
