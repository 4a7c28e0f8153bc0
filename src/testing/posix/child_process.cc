/*
 * Starts a program with fork and exec, collects both of its output streams through pipes and
 * reports how it ended. The parent reads until both pipes reach their end or the time runs out,
 * joins the optional watcher thread and only then reaps the child. The watcher gets the process
 * id, with which it can wait for an open file through /proc, pause, resume or signal. The prefix
 * that drops root's rights comes before the program in the same argument list.
 */
#include "testing/posix/child_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace sidstar::test_support {
namespace {

// Reads errno, so it has to run before another call can overwrite the value.
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

namespace {

// One read for each time poll reports the descriptor, so a silent stream never blocks the other.
// Zero bytes mean that the writers have closed their ends; an interrupted read leaves `open` true,
// to be tried again.
void Drain(int fd, std::string& into, bool& open) {
  char buffer[4096];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  if (got > 0) {
    into.append(buffer, static_cast<size_t>(got));
  } else if (got == 0 || errno != EINTR) {
    open = false;
  }
}

}  // namespace

// In the forked child: sets up its input, output and limits, then becomes
// `program`.
[[noreturn]] void ExecChild(const std::string& program, const std::vector<std::string>& arguments,
                            const RunOptions& options, int out_fd, int err_fd) {
  // Reading standard input gives end of file at once, so the program cannot wait for the terminal.
  const int null_input = open("/dev/null", O_RDONLY);
  dup2(null_input, STDIN_FILENO);
  dup2(out_fd, STDOUT_FILENO);
  dup2(err_fd, STDERR_FILENO);
  if (options.file_size_limit) {
    // Soft and hard limit are equal, so an unprivileged program cannot raise its limit again.
    const rlimit limit{*options.file_size_limit, *options.file_size_limit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
  }
  // An ignored signal stays ignored across exec, unlike a handler, which exec resets.
  signal(SIGXFSZ, SIG_DFL);
  // Whatever the test runner ignores, the program starts as from a shell.
  for (const int caught : {SIGINT, SIGTERM, SIGHUP}) signal(caught, SIG_DFL);
  // The prefix comes first, so with one it is the prefix command that execvp looks up and starts,
  // with the program as its argument.
  std::vector<char*> argv;
  for (const std::string& word : options.prefix) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  // Reached only when exec fails. _exit leaves the stdio buffers copied from the test runner
  // unflushed, and the caller sees exit status 127, as from a shell.
  _exit(127);
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         int timeout_seconds, const std::vector<std::string>& prefix) {
  RunOptions options;
  options.timeout_seconds = timeout_seconds;
  options.prefix = prefix;
  return RunProgram(program, arguments, options);
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const RunOptions& options) {
  const int timeout_seconds = options.timeout_seconds;
  int out_pipe[2], err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) Fail("pipe");
  const pid_t child = fork();
  if (child < 0) Fail("fork");
  if (child == 0) ExecChild(program, arguments, options, out_pipe[1], err_pipe[1]);
  // While the parent held a write end, its reads would never see end of file and the loop would
  // last until the deadline.
  close(out_pipe[1]);
  close(err_pipe[1]);
  std::thread watcher;
  if (options.while_running) watcher = std::thread(options.while_running, static_cast<int>(child));
  ProgramResult result;
  bool out_open = true, err_open = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  while (out_open || err_open) {
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    // Waits at most 100 ms at a time, so that the deadline is checked even when the program writes
    // nothing.
    const int ready = poll(fds, 2, 100);
    if (ready > 0) {
      // Tests for any event, not just POLLIN: a hang-up without data must also lead to the read
      // that finds the end.
      if (out_open && fds[0].revents != 0) Drain(out_pipe[0], result.out, out_open);
      if (err_open && fds[1].revents != 0) Drain(err_pipe[0], result.err, err_open);
    }
    if (std::chrono::steady_clock::now() > deadline) {
      // Output gathered so far is kept. A program ended by this kill reports signal 9 and
      // exit_status -1, which ShellStatus() turns into 137.
      kill(child, SIGKILL);
      break;
    }
  }
  close(out_pipe[0]);
  close(err_pipe[0]);
  // Joined before the wait, so that the watcher never signals a process id
  // that the system may already have given to another.
  if (watcher.joinable()) watcher.join();
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return result;
}

// The extern declarations in the header give these constants external linkage; a namespace-scope
// const is otherwise private to its source file.
const int kInterruptSignal = SIGINT;
const int kTerminateSignal = SIGTERM;
const int kKillSignal = SIGKILL;

bool WaitUntilHolding(int pid, const std::string& path_end, int timeout_seconds) {
  const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    DIR* fds = opendir(folder.c_str());
    if (fds == nullptr) return false;
    bool holding = false;
    while (const dirent* entry = readdir(fds)) {
      char target[4096];
      // "." and ".." are not links, so readlink fails on them and the size test skips them.
      const std::string link = folder + "/" + entry->d_name;
      const ssize_t size = readlink(link.c_str(), target, sizeof target);
      // readlink adds no terminating zero, hence the explicit size. With "/sid/ABCD.txt" the
      // leading slash keeps "/tmp/oldsid/ABCD.txt" from matching.
      if (size > 0 && std::string_view(target, static_cast<size_t>(size)).ends_with(path_end)) {
        holding = true;
      }
    }
    closedir(fds);
    if (holding) return true;
    // A process that has ended holds nothing, and never will again.
    char state = 0;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string skip;
    // The third field is the state letter. An ended child stays as a zombie, Z, until RunProgram
    // reaps it, which happens only after the watcher returns.
    stat >> skip >> skip >> state;
    if (!stat || state == 'Z') return false;
  }
  return false;
}

void PauseProgram(int pid) { kill(pid, SIGSTOP); }
void ResumeProgram(int pid) { kill(pid, SIGCONT); }
void SendSignal(int pid, int signal) { kill(pid, signal); }

bool RunningAsRoot() { return geteuid() == 0; }

namespace {

bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace

std::optional<std::vector<std::string>> UnprivilegedPrefix() {
  if (!RunningAsRoot() || !OnPath("setpriv")) return std::nullopt;
  const std::string id = std::to_string(kUnprivilegedId);
  // setpriv replaces itself with the program, so the process id from fork remains the program's
  // own and signals reach it directly.
  return std::vector<std::string>{"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"};
}

}  // namespace sidstar::test_support
