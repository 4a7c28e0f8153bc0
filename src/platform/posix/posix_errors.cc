// src/platform/posix: the POSIX backend, where the system's own headers may be seen.
#include "platform/posix/posix_errors.h"

#include <cerrno>

#include "platform/errors.h"
#include "platform/interruption.h"

namespace sidstar::posix {

// Several errno values share one number, so the result cannot be turned back into an errno;
// IoErrorCause keeps some of the difference.
int32_t IoErrorNumber(int error) {
  switch (error) {
    case ENOENT:
      return kErrorFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return kErrorPathNotFound;
    case EMFILE:
    case ENFILE:
      return kErrorTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return kErrorAccessDenied;
    case ENOMEM:
      return kErrorNotEnoughMemory;
    case EBUSY:
    case ETXTBSY:
      return kErrorSharingViolation;
    case ENOSPC:
    case EDQUOT:
      return kErrorDiskFull;
    case EEXIST:
      return kErrorAlreadyExists;
    case EFBIG:
      return kErrorFileTooLarge;
    case EIO:
      return kErrorIoDevice;
    case ELOOP:
      return kErrorCantResolveFilename;
    default:
      return error;
  }
}

// Lists only the values whose cause differs from their number: EROFS gives number 5 but cause 19,
// while EACCES gives 5 for both.
int32_t IoErrorCause(int error) {
  switch (error) {
    case EROFS:
      return kErrorWriteProtect;
    case ENOTDIR:
      return kErrorDirectory;
    case ENAMETOOLONG:
      return kErrorFilenameTooLong;
    default:
      return IoErrorNumber(error);
  }
}

// A call cut short by a signal is the interruption, not a failure of its own.
[[noreturn]] void RaiseErrno(int error) {
  // Check returns when no interruption is waiting, and the throw below then reports EINTR like any
  // other error, so this function never returns.
  if (error == EINTR) interruption::Check();
  throw EInOutError(IoErrorNumber(error), IoErrorCause(error));
}

[[noreturn]] void RaiseOnTheWay(int error) {
  // RaiseErrno would give 2 here, which callers may take as leave to create the file; 3 tells them
  // its folder is missing.
  if (error == ENOENT) throw EInOutError(kErrorPathNotFound);
  throw EInOutError(IoErrorNumber(error), IoErrorCause(error));
}

}  // namespace sidstar::posix
