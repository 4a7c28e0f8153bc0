// Test-only helpers for tests that work on real folders and run the built
// binary, POSIX only. Linked into the test support library, never into the
// program; kept in the platform layer so no test includes system headers.
#ifndef SIDSTAR_PLATFORM_POSIX_TEST_SUPPORT_H_
#define SIDSTAR_PLATFORM_POSIX_TEST_SUPPORT_H_

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "testing/scoped_working_folder.h"

namespace sidstar::test_support {

// File helpers on "/"-separated paths relative to the working directory.
void WriteFile(const std::string& path, const std::string& content);
std::optional<std::string> ReadFile(const std::string& path);
void MakeFolders(const std::string& path);
void MakeSymlink(const std::string& target, const std::string& link);
void MakeHardLink(const std::string& target, const std::string& link);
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
  int signal = 0;        // the signal that ended it, or 0
  std::string out;
  std::string err;
  // The status a shell reports for it: the exit status, or 128 + the signal.
  int ShellStatus() const { return signal != 0 ? 128 + signal : exit_status; }
};

// The signals a test sends, by their numbers on this system.
extern const int kInterruptSignal;  // SIGINT
extern const int kTerminateSignal;  // SIGTERM
extern const int kKillSignal;       // SIGKILL

struct RunOptions {
  int timeout_seconds = 60;  // a program still running then is killed
  // RLIMIT_FSIZE for the program, which starts with SIGXFSZ at its default
  // action: only the program itself can turn the signal into an error.
  std::optional<uint64_t> file_size_limit;
  // A command (looked up on PATH) that runs the program, such as the one
  // UnprivilegedPrefix() gives.
  std::vector<std::string> prefix;
  // Called on a thread of its own with the program's process id while the
  // program runs; the program's end is awaited only after it returns.
  std::function<void(int pid)> while_running;
};

// Waits until process `pid` holds a file open whose path ends with
// `path_end` ("/sid/ABCD.txt"); false when it ends or `timeout_seconds` pass
// first.
bool WaitUntilHolding(int pid, const std::string& path_end, int timeout_seconds = 30);
// Stops and resumes a process (SIGSTOP, SIGCONT), and sends it a signal.
void PauseProgram(int pid);
void ResumeProgram(int pid);
void SendSignal(int pid, int signal);

// Holds the run's lock of the folder `path` as another build would: a
// process's record lock (F_SETLK) on the first byte of its Sid_Star.lock,
// the lock that wine's server takes for sidstar.exe's LockFileEx.
class HeldFolderLock {
 public:
  explicit HeldFolderLock(const std::string& path);
  ~HeldFolderLock();
  HeldFolderLock(const HeldFolderLock&) = delete;
  HeldFolderLock& operator=(const HeldFolderLock&) = delete;

 private:
  int fd_;
};

// Runs `program` (a path, or a name looked up in PATH) with `arguments` in the
// working directory, with no input, and gathers its output.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const RunOptions& options);
// The same with a timeout and an optional prefix command.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         int timeout_seconds = 60, const std::vector<std::string>& prefix = {});

// True when the process runs as root.
bool RunningAsRoot();

// The user and group id of the unprivileged account tests run programs as.
constexpr unsigned kUnprivilegedId = 65534;

// A RunProgram prefix that runs the program as user and group kUnprivilegedId
// with no supplementary groups, or nothing when that is impossible here (not
// root, or setpriv missing).
std::optional<std::vector<std::string>> UnprivilegedPrefix();

// Keeps replacing the folder `folder` by a symbolic link to `target` on a
// thread of its own, to race whatever works below `folder` meanwhile. Each
// swap moves the real folder to `hold`, plants the link, removes it and moves
// the folder back; a step that fails because the folder has gone is skipped.
// All paths are "/"-separated, relative to the working directory.
class FolderLinkSwapper {
 public:
  FolderLinkSwapper(std::string folder, std::string hold, std::string target);
  // Stops the thread after its current swap, leaving the real folder back in
  // place when it still exists.
  ~FolderLinkSwapper();
  FolderLinkSwapper(const FolderLinkSwapper&) = delete;
  FolderLinkSwapper& operator=(const FolderLinkSwapper&) = delete;
  // The number of times the link stood in the folder's place so far.
  uint64_t Swaps() const { return swaps_; }

 private:
  void SwapOnce();

  std::string folder_, hold_, target_;
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> swaps_{0};
  std::thread thread_;
};

}  // namespace sidstar::test_support

#endif  // SIDSTAR_PLATFORM_POSIX_TEST_SUPPORT_H_
