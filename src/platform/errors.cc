/*
 * Turns I/O error numbers into text at two levels. The terse table gives each EInOutError its
 * message when it is built, while the wordier one is asked later and falls back on the terse one.
 * Number and cause stay separate, so a finer cause leaves the message alone.
 */
#include "platform/errors.h"

#include <string>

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
      // Numbers that only ErrorInWords knows end here too: 112 gives "I/O error 112", though 101
      // gives "Disk full".
      return "I/O error " + std::to_string(number);
  }
}

std::string ErrorInWords(int32_t number) {
  switch (number) {
    case kErrorFileNotFound:
      return "not found";
    case kErrorPathNotFound:
      return "a folder on the way is missing or the name is not valid";
    case kErrorTooManyOpenFiles:
      return "too many open files";
    case kErrorAccessDenied:
      return "access denied";
    case kErrorNotEnoughMemory:
      return "out of memory";
    case kErrorWriteProtect:
      return "read-only file system";
    case kErrorFilenameTooLong:
      return "a name on the way is too long";
    case kErrorDirectory:
      return "a file stands where a folder on the way should be";
    case kErrorSharingViolation:
      return "in use by another program";
    case kErrorRuntimeDiskFull:
    case kErrorHandleDiskFull:
    case kErrorDiskFull:
      return "disk full";
    case kErrorFileTooLarge:
      return "file too large";
    case kErrorIoDevice:
      return "the device failed to read or write";
    case kErrorDeviceName:
      return "Windows takes the name for a device";
    case kErrorCantResolveFilename:
      return "a link stands where none may be";
    default:
      // Reached by 100 and 106 as well, which keep their text from the table above.
      return IoErrorMessage(number);
  }
}

std::string ErrorInWords(const EInOutError& error) { return ErrorInWords(error.Cause()); }

// The base is built from `number` alone: (5, 19) reads "File access denied".
EInOutError::EInOutError(int32_t number, int32_t cause)
    : Exception(IoErrorMessage(number)), number_(number), cause_(cause) {}

// Returns the failure for the caller to throw; the number survives only inside the text.
Exception RunLockFailure(const std::string& lock_file, int32_t number) {
  return Exception("Could NOT lock " + lock_file + ": " + IoErrorMessage(number));
}

}  // namespace sidstar
