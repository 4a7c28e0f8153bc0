// src/testing/posix: test support that needs the system's own headers, POSIX only.
#include "testing/posix/folder_reads.h"

#include <dirent.h>
#include <dlfcn.h>

#include <atomic>

namespace {

std::atomic<uint64_t> folder_reads{0};

}  // namespace

// The executable's own definition comes before the C library's for every
// call made in it, the backend's included; the library's is found after it.
extern "C" DIR* fdopendir(int fd) {
  using Real = DIR* (*)(int);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fdopendir"));
  ++folder_reads;
  return real(fd);
}

namespace sidstar::test_support {

uint64_t FolderReadsSoFar() { return folder_reads; }

}  // namespace sidstar::test_support
