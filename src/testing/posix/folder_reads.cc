// src/testing/posix: test support that needs the system's own headers, POSIX only.
#include "testing/posix/folder_reads.h"

#include <dirent.h>

#include <atomic>

namespace {

std::atomic<uint64_t> folder_reads{0};

}  // namespace

// Linked with --wrap=fdopendir, every call of fdopendir comes here, and
// __real_fdopendir is the library's.
extern "C" DIR* __real_fdopendir(int fd);

extern "C" DIR* __wrap_fdopendir(int fd) {
  ++folder_reads;
  return __real_fdopendir(fd);
}

namespace sidstar::test_support {

uint64_t FolderReadsSoFar() { return folder_reads; }

}  // namespace sidstar::test_support
