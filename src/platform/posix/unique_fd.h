// src/platform/posix: the POSIX backend, where the system's own headers may be seen.
// A file descriptor with one owner, closed when the owner lets it go.
#ifndef SIDSTAR_PLATFORM_POSIX_UNIQUE_FD_H_
#define SIDSTAR_PLATFORM_POSIX_UNIQUE_FD_H_

#include <unistd.h>

#include <utility>

namespace sidstar::posix {

class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    Reset(other.Release());
    return *this;
  }
  ~UniqueFd() { Reset(); }
  int Get() const { return fd_; }
  // Hands the descriptor over; the holder keeps none.
  int Release() { return std::exchange(fd_, -1); }
  // Closes the descriptor held, if any, and holds `fd` instead.
  void Reset(int fd = -1) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

}  // namespace sidstar::posix

#endif  // SIDSTAR_PLATFORM_POSIX_UNIQUE_FD_H_
