/*
 * Turns errno values into the Windows error numbers that EInOutError carries, with two helpers
 * that raise and never return: one for a failed call in general, one for a folder on the way.
 */
#include "platform/posix_errors.h"

#include <cerrno>

#include "platform/errors.h"
#include "platform/interruption.h"

namespace sidstar::posix {

int32_t IoErrorNumber(int error) {
  switch (error) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return 5;
    case ENOMEM:
      return 8;
    case EBUSY:
    case ETXTBSY:
      return 32;
    case ENOSPC:
    case EDQUOT:
      return 112;
    case EEXIST:
      return 183;
    case EFBIG:
      return 223;
    case EIO:
      return 1117;
    case ELOOP:
      return 1921;
    default:
      // Any other errno passes through unchanged.
      return error;
  }
}

// A call cut short by a signal is the interruption, not a failure of its own.
[[noreturn]] void RaiseErrno(int error) {
  // If Check returns, the throw below still raises.
  if (error == EINTR) interruption::Check();
  throw EInOutError(IoErrorNumber(error));
}

[[noreturn]] void RaiseOnTheWay(int error) {
  // ENOENT gives 3 here, not 2.
  throw EInOutError(error == ENOENT ? 3 : IoErrorNumber(error));
}

}  // namespace sidstar::posix
