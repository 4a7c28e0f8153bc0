/*
 * Implements File over one POSIX descriptor and opens regular files as such. OpenRegular checks
 * the entry's type, opens it, checks the descriptor itself, then hands it to a PosixFile, which
 * owns it from then on. Reads, writes and seeks share one file offset, so their order matters.
 */
#include "platform/posix_file.h"

#include "platform/errors.h"
#include "platform/posix_errors.h"

namespace sidstar::posix {
namespace {

class PosixFile : public File {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}

  // May return less than `size`; 0 means the end of the file.
  size_t Read(char* buffer, size_t size) override {
    while (true) {
      const ssize_t got = read(fd_.Get(), buffer, size);
      if (got >= 0) return static_cast<size_t>(got);
      if (errno != EINTR) RaiseErrno(errno);
    }
  }

  void Write(const char* data, size_t size) override {
    while (size > 0) {
      const ssize_t put = write(fd_.Get(), data, size);
      if (put < 0) {
        if (errno == EINTR) continue;
        RaiseErrno(errno);
      }
      // If 4 of 10 bytes were taken, the next round writes the other 6.
      data += put;
      size -= static_cast<size_t>(put);
    }
  }

  uint64_t Size() override {
    struct stat st;
    if (fstat(fd_.Get(), &st) != 0) RaiseErrno(errno);
    return static_cast<uint64_t>(st.st_size);
  }

  void SeekToEnd() override {
    if (lseek(fd_.Get(), 0, SEEK_END) < 0) RaiseErrno(errno);
  }

  void Truncate(uint64_t length) override {
    const off_t at = static_cast<off_t>(length);
    while (ftruncate(fd_.Get(), at) != 0) {
      if (errno != EINTR) RaiseErrno(errno);
    }
    // ftruncate leaves the offset alone: cut from 100 bytes to 40 with the offset at 100, the next
    // write would leave a gap of zeros.
    if (lseek(fd_.Get(), at, SEEK_SET) < 0) RaiseErrno(errno);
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

// Opens a regular file; anything else is refused with 5 before it is opened,
// and again after, so that a FIFO or device swapped in cannot block or act.
std::unique_ptr<File> OpenRegular(const Located& at, int flags, bool follow) {
  struct stat st = at.status;
  // A followed link that leads nowhere has no status, so this look raises 2.
  if (!at.has_status &&
      fstatat(at.parent.Get(), at.name.c_str(), &st, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
    RaiseErrno(errno);
  }
  if (!S_ISREG(st.st_mode)) throw EInOutError(S_ISLNK(st.st_mode) ? IoErrorNumber(ELOOP) : 5);
  const int extra = O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW);
  UniqueFd fd(openat(at.parent.Get(), at.name.c_str(), flags | extra));
  if (fd.Get() < 0) RaiseErrno(errno);
  if (fstat(fd.Get(), &st) != 0) RaiseErrno(errno);
  if (!S_ISREG(st.st_mode)) throw EInOutError(5);
  return FileOverDescriptor(fd.Release());
}

}  // namespace sidstar::posix
