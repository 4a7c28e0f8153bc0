// src/platform/posix: the POSIX backend, where the system's own headers may be seen.
#include "platform/posix/posix_file.h"

#include <sys/stat.h>

#include "platform/errors.h"
#include "platform/interruption.h"
#include "platform/posix/posix_errors.h"

namespace sidstar::posix {
namespace {

// Asks for the type alone where statx is there: asking for a file's change
// time, as fstat does, makes the next write to it take a fine-grained
// timestamp and log the inode in the journal, once for every region file a
// run opens. Where statx is missing or refused (an old kernel, a system call
// filter), fstat answers, and reports any failure.
bool IsRegularFile(int fd) {
#if defined(STATX_TYPE)
  struct statx status;
  if (statx(fd, "", AT_EMPTY_PATH, STATX_TYPE, &status) == 0 &&
      (status.stx_mask & STATX_TYPE) != 0) {
    return S_ISREG(status.stx_mode);
  }
#endif
  struct stat st;
  if (fstat(fd, &st) != 0) RaiseErrno(errno);
  return S_ISREG(st.st_mode);
}

class PosixFile : public File {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}

  size_t Read(char* buffer, size_t size) override {
    while (true) {
      interruption::Check();
      const ssize_t got = read(fd_.Get(), buffer, size);
      if (got >= 0) return static_cast<size_t>(got);
      if (errno != EINTR) RaiseErrno(errno);
    }
  }

  void Write(const char* data, size_t size) override {
    while (size > 0) {
      interruption::Check();
      const ssize_t put = write(fd_.Get(), data, size);
      if (put < 0) {
        if (errno == EINTR) continue;
        RaiseErrno(errno);
      }
      data += put;
      size -= static_cast<size_t>(put);
    }
  }

  uint64_t SeekToEnd() override {
    const off_t end = lseek(fd_.Get(), 0, SEEK_END);
    if (end < 0) RaiseErrno(errno);
    return static_cast<uint64_t>(end);
  }

  void Truncate(uint64_t length) override {
    const off_t at = static_cast<off_t>(length);
    while (ftruncate(fd_.Get(), at) != 0) {
      if (errno != EINTR) RaiseErrno(errno);
    }
    if (lseek(fd_.Get(), at, SEEK_SET) < 0) RaiseErrno(errno);
  }

  void Rewind() override {
    if (lseek(fd_.Get(), 0, SEEK_SET) < 0) RaiseErrno(errno);
  }

  void Close() override {
    // The descriptor is gone whatever close() says; EINTR is not a failure.
    if (close(fd_.Release()) != 0 && errno != EINTR) RaiseErrno(errno);
  }

 private:
  UniqueFd fd_;
};

}  // namespace

std::unique_ptr<File> FileOverDescriptor(int fd) { return std::make_unique<PosixFile>(fd); }

// The file is opened first and looked at after, through its descriptor, so
// what is checked is what was opened. Opening never blocks (O_NONBLOCK) and
// never takes a terminal (O_NOCTTY); a FIFO or device is let go at once.
std::unique_ptr<File> OpenRegularIfPresent(int parent, const char* name, int flags, bool follow) {
  const int extra = O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW);
  UniqueFd fd(openat(parent, name, flags | extra));
  if (fd.Get() < 0) {
    if (errno == ENOENT) return nullptr;
    // A folder opened for writing, a socket, a device without a driver: what
    // is no regular file is refused alike, whichever call noticed.
    if (errno == EISDIR || errno == ENXIO || errno == ENODEV) throw EInOutError(kErrorAccessDenied);
    RaiseErrno(errno);
  }
  if (!IsRegularFile(fd.Get())) throw EInOutError(kErrorAccessDenied);
  return FileOverDescriptor(fd.Release());
}

std::unique_ptr<File> OpenRegular(const Located& at, int flags, bool follow) {
  std::unique_ptr<File> file =
      OpenRegularIfPresent(at.parent.Get(), at.name.c_str(), flags, follow);
  if (!file) throw EInOutError(kErrorFileNotFound);
  return file;
}

}  // namespace sidstar::posix
