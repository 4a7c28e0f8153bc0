#include "platform/errors.h"

#include "platform/platform.h"

namespace sidstar {

std::string IoErrorMessage(int32_t number) {
  switch (number) {
    case kErrorFileNotFound:
      return "File not found";
    case kErrorPathNotFound:
      return "Invalid filename";
    case kErrorTooManyOpenFiles:
      return "Too many open files";
    case kErrorAccessDenied:
      return "File access denied";
    case kErrorRuntimeReadBeyondEnd:
      return "Read beyond end of file";
    case kErrorRuntimeDiskFull:
      return "Disk full";
    case kErrorRuntimeInvalidNumericInput:
      return "Invalid numeric input";
    default:
      return "I/O error " + std::to_string(number);
  }
}

EInOutError::EInOutError(int32_t number) : Exception(IoErrorMessage(number)), number_(number) {}

Exception RunLockFailure(int32_t number) {
  return Exception(std::string("Could NOT lock ") + kRunLockFile + ": " + IoErrorMessage(number));
}

}  // namespace sidstar
