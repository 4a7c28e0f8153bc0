// src/testing/posix: test support that needs the system's own headers, POSIX only.
// Runs the built program as a child process in the working directory and
// gathers what it writes; signals and watches it while it runs.
#ifndef SIDSTAR_TESTING_POSIX_CHILD_PROCESS_H_
#define SIDSTAR_TESTING_POSIX_CHILD_PROCESS_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sidstar::test_support {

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

}  // namespace sidstar::test_support

#endif  // SIDSTAR_TESTING_POSIX_CHILD_PROCESS_H_
