// Helpers for tests that work on real folders and run the built binary.
// POSIX only; kept in the platform layer so no test includes system headers.
#ifndef SIDSTAR_PLATFORM_POSIX_TEST_SUPPORT_H_
#define SIDSTAR_PLATFORM_POSIX_TEST_SUPPORT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sidstar::testing {

// A fresh temporary folder that becomes the working directory for the
// object's lifetime; removed with everything in it afterwards.
class ScopedWorkingFolder {
 public:
  ScopedWorkingFolder();
  ~ScopedWorkingFolder();
  ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
  ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;
  // The folder's absolute path.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// File helpers on "/"-separated paths relative to the working directory.
void WriteFile(const std::string& path, const std::string& content);
std::optional<std::string> ReadFile(const std::string& path);
void MakeFolders(const std::string& path);
void MakeSymlink(const std::string& target, const std::string& link);
void MakeFifo(const std::string& path);
void MakeSocket(const std::string& path);
void SetMode(const std::string& path, unsigned mode);
unsigned Mode(const std::string& path);  // permission bits, not following links
bool IsSymlink(const std::string& path);
bool Exists(const std::string& path);  // not following links
// Names in a folder, sorted bytewise, without "." and "..".
std::vector<std::string> ListFolder(const std::string& path);
// Every path below `root` ("a/", "a/b.dat"), sorted; folders end with "/".
std::vector<std::string> ListTree(const std::string& root);
// Copies a folder tree (regular files and folders only).
void CopyTree(const std::string& from, const std::string& to);
void RemoveTree(const std::string& path);

struct ProgramResult {
  int exit_status = -1;  // -1 when killed by a signal
  std::string out;
  std::string err;
};

struct RunOptions {
  int timeout_seconds = 60;  // a program still running then is killed
  // RLIMIT_FSIZE for the program, which starts with SIGXFSZ at its default
  // action: only the program itself can turn the signal into an error.
  std::optional<uint64_t> file_size_limit;
};

// Runs `program` (a path, or a name looked up in PATH) with `arguments` in the
// working directory, with no input, and gathers its output.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const RunOptions& options);
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         int timeout_seconds = 60);

// True when the process runs as root.
bool RunningAsRoot();

}  // namespace sidstar::testing

#endif  // SIDSTAR_PLATFORM_POSIX_TEST_SUPPORT_H_
