// The error objects of sidstar. A failure travels up as one of these to the
// command that was run, which shows its message as one notice and ends with
// status 1 (StatusOrFailure, platform/failure.h, around the run and every
// other command alike); a command that can say more, or go on, catches it
// where it arises (a source that --check cannot read is a finding).
#ifndef SIDSTAR_PLATFORM_ERRORS_H_
#define SIDSTAR_PLATFORM_ERRORS_H_

#include <cstdint>
#include <string>

namespace sidstar {

// A failure whose message text the failure notice shows.
class Exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  virtual ~Exception() = default;
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

// A failed file operation, carrying its I/O error number. The message follows
// from the number: 2 "File not found", 3 "Invalid filename", 4 "Too many open
// files", 5 "File access denied", 100 "Read beyond end of file", 101 "Disk
// full", 106 "Invalid numeric input", anything else "I/O error N".
class EInOutError : public Exception {
 public:
  explicit EInOutError(int32_t number) : EInOutError(number, number) {}
  // The same with the finer cause the system gave where one number stands
  // for several (a read-only file system is access denied, 5, whose cause
  // is 19), as a Windows error number.
  EInOutError(int32_t number, int32_t cause);
  int32_t Number() const { return number_; }
  int32_t Cause() const { return cause_; }

 private:
  int32_t number_;
  int32_t cause_;
};

// The message an EInOutError with this number shows.
std::string IoErrorMessage(int32_t number);

// The cause of a failure with this number in words a user acts on, for the
// modes other than the run, which keeps its own messages: "disk full",
// "file too large", "access denied", ...; IoErrorMessage for the others.
std::string ErrorInWords(int32_t number);

// The same for the finer cause of `error`: "read-only file system" where
// the number alone says "access denied".
std::string ErrorInWords(const EInOutError& error);

// The run's lock file could not be opened or is no regular file: "Could NOT
// lock " `lock_file` ": " and the message of the I/O error `number`.
Exception RunLockFailure(const std::string& lock_file, int32_t number);

// The family of memory failures; EOutOfMemory is the one sidstar raises.
class EHeapException : public Exception {
 public:
  using Exception::Exception;
};

// A failed memory request: "Out of memory".
class EOutOfMemory : public EHeapException {
 public:
  EOutOfMemory() : EHeapException("Out of memory") {}
};

// The I/O error numbers: Win32's own codes, which every backend reports (the
// POSIX backend maps errno onto them); the messages of 100, 101 and 106 are
// the runtime library's own, reached only if a platform reports them.
constexpr int32_t kErrorFileNotFound = 2;            // "File not found"
constexpr int32_t kErrorPathNotFound = 3;            // "Invalid filename": a folder on the way
constexpr int32_t kErrorTooManyOpenFiles = 4;        // "Too many open files"
constexpr int32_t kErrorAccessDenied = 5;            // "File access denied"; also not a file
constexpr int32_t kErrorNotEnoughMemory = 8;         // the system's own shortage of memory
constexpr int32_t kErrorWriteProtect = 19;           // a cause: a read-only file system
constexpr int32_t kErrorSharingViolation = 32;       // open in another program
constexpr int32_t kErrorHandleDiskFull = 39;         // Windows: a write to a full disk
constexpr int32_t kErrorBrokenPipe = 109;            // the reader of a pipe has gone
constexpr int32_t kErrorRuntimeReadBeyondEnd = 100;  // "Read beyond end of file"
constexpr int32_t kErrorRuntimeDiskFull = 101;       // "Disk full"
constexpr int32_t kErrorRuntimeInvalidNumericInput = 106;  // "Invalid numeric input"
constexpr int32_t kErrorDiskFull = 112;                    // the system's full disk
constexpr int32_t kErrorAlreadyExists = 183;
constexpr int32_t kErrorFilenameTooLong = 206;  // a cause: a name too long
constexpr int32_t kErrorFileTooLarge = 223;
constexpr int32_t kErrorDirectory = 267;  // a cause: a file where a folder on the way should be
constexpr int32_t kErrorIoDevice = 1117;
// A cause: a name that Windows takes for a device (ERROR_BAD_DEVICE), refused
// before the system is asked, which would open the device.
constexpr int32_t kErrorDeviceName = 1200;
constexpr int32_t kErrorCantResolveFilename = 1921;  // a link where none may be

// An interruption, raised by the platform once a command has asked for it
// (Platform::CatchInterruptions: the run, the import). Deliberately no
// Exception: nothing that absorbs failures may absorb it; the command that
// asked alone ends on it, once what it was writing is cut back or removed
// as after any failure (the run's open region file, the import's folder).
class EInterrupted {};

// Numbers the file layer sets itself rather than taking from the platform.
constexpr int32_t kErrorFileNotOpen = 103;
constexpr int32_t kErrorFileNotOpenForInput = 104;

}  // namespace sidstar

#endif  // SIDSTAR_PLATFORM_ERRORS_H_
