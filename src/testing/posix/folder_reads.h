// src/testing/posix: test support that needs the system's own headers, POSIX only.
// Counts the folders this process reads the names of, as a test VFS counts
// the calls of the code above it: every listing and every name scan of the
// POSIX backend begins with fdopendir(), which the test binary is linked to
// reach through a counter here (the linker's --wrap=fdopendir, in static
// and shared builds alike).
#ifndef SIDSTAR_TESTING_POSIX_FOLDER_READS_H_
#define SIDSTAR_TESTING_POSIX_FOLDER_READS_H_

#include <cstdint>

namespace sidstar::test_support {

// The fdopendir() calls of the process so far.
uint64_t FolderReadsSoFar();

}  // namespace sidstar::test_support

#endif  // SIDSTAR_TESTING_POSIX_FOLDER_READS_H_
