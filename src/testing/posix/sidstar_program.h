// The program under test started as a user starts it, for the end-to-end
// tests: SIDSTAR_BINARY is the path the test build gives it.
#ifndef SIDSTAR_TESTING_POSIX_SIDSTAR_PROGRAM_H_
#define SIDSTAR_TESTING_POSIX_SIDSTAR_PROGRAM_H_

#include <string>
#include <vector>

#include "testing/posix/child_process.h"

namespace sidstar::test_support {

// sidstar with `arguments`, in the working directory.
inline ProgramResult Sidstar(const std::vector<std::string>& arguments) {
  return RunProgram(SIDSTAR_BINARY, arguments);
}

// sidstar in the folder `folder` with `arguments`, as a shell would split them.
inline ProgramResult SidstarIn(const std::string& folder, const std::string& arguments) {
  return RunProgram("sh", {"-c", "cd " + folder + " && exec \"$0\" " + arguments, SIDSTAR_BINARY});
}

}  // namespace sidstar::test_support

#endif  // SIDSTAR_TESTING_POSIX_SIDSTAR_PROGRAM_H_
