/*
 * Gives tests a scratch folder, helpers that build and inspect file trees, and a way to run a
 * program and collect its output. Failures in the helpers mostly surface as exceptions carrying
 * the errno text, while questions such as whether an entry exists answer with a plain value.
 * RunProgram forks, ExecChild turns the child into the program, and the parent drains both pipes
 * until they close or time runs out. A callback may meanwhile run on a second thread with the
 * child's process id, which is what the waiting, pausing and signalling functions take. Other
 * pieces create awkward conditions on purpose: a lock held elsewhere, a folder that keeps turning
 * into a link, an unprivileged user.
 */
#include "platform/posix_test_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace sidstar::test_support {
namespace {

// Reads errno, so it must be called before anything else can overwrite it.
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

// The working directory belongs to the whole process, so other threads see the change too. An
// empty TMPDIR counts as unset.
ScopedWorkingFolder::ScopedWorkingFolder() {
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr) Fail("getcwd");
  previous_ = cwd;
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/sidstar-test-XXXXXX";
  // mkdtemp() creates the folder and writes the chosen name over the X's in place, so `pattern`
  // holds the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) Fail("mkdtemp");
  path_ = pattern;
  if (chdir(path_.c_str()) != 0) Fail("chdir");
}

// Goes back before deleting, so the process is not left in a removed folder; if it cannot go back,
// the tree stays. Exceptions are swallowed because one escaping a destructor would end the test
// run.
ScopedWorkingFolder::~ScopedWorkingFolder() {
  if (chdir(previous_.c_str()) != 0) return;
  try {
    RemoveTree(path_);
  } catch (...) {
  }
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) Fail("write " + path);
}

// An empty file gives an empty string, and only one that cannot be opened gives nullopt.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Creates each missing level in turn: "a/b" makes "a", then "a/b". A leading slash yields an empty
// first part, which is skipped, and levels that already exist are accepted.
void MakeFolders(const std::string& path) {
  std::string partial;
  std::istringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/')) {
    partial += part;
    if (!partial.empty() && mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST) {
      Fail("mkdir " + partial);
    }
    partial += "/";
  }
}

void MakeSymlink(const std::string& target, const std::string& link) {
  if (symlink(target.c_str(), link.c_str()) != 0) Fail("symlink " + link);
}

void MakeHardLink(const std::string& target, const std::string& link) {
  if (::link(target.c_str(), link.c_str()) != 0) Fail("link " + link);
}

void MakeFifo(const std::string& path) {
  if (mkfifo(path.c_str(), 0666) != 0) Fail("mkfifo " + path);
}

// bind() creates the file system entry, and it outlives the descriptor, so closing at once leaves
// a socket nobody listens on.
void MakeSocket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) Fail("socket");
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  close(fd);
  if (bound != 0) Fail("bind " + path);
}

void SetMode(const std::string& path, unsigned mode) {
  if (chmod(path.c_str(), mode) != 0) Fail("chmod " + path);
}

// Permission bits including set-id and sticky. lstat() reports on a link itself, not its target.
unsigned Mode(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) Fail("lstat " + path);
  return st.st_mode & 07777;
}

bool IsSymlink(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A dangling link counts as existing, since lstat() does not follow it.
bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> ListFolder(const std::string& path) {
  std::vector<std::string> names;
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) Fail("opendir " + path);
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  // readdir() promises no order; sorting makes results comparable.
  std::sort(names.begin(), names.end());
  return names;
}

// Paths are relative to `root`, and folders end in a slash: a file "b" in folder "a" gives "a/"
// and "a/b". Links to folders are listed as plain entries and not entered.
std::vector<std::string> ListTree(const std::string& root) {
  std::vector<std::string> paths;
  for (const std::string& name : ListFolder(root)) {
    const std::string full = root + "/" + name;
    struct stat st;
    if (lstat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      paths.push_back(name + "/");
      for (const std::string& below : ListTree(full)) paths.push_back(name + "/" + below);
    } else {
      paths.push_back(name);
    }
  }
  // Sorted again because the added slash changes the order: "a" comes before "a.txt", but "a/"
  // comes after it.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Copies folders and regular files only; links, sockets and fifos are left out, and permission
// bits are not carried over.
void CopyTree(const std::string& from, const std::string& to) {
  MakeFolders(to);
  for (const std::string& name : ListFolder(from)) {
    const std::string source = from + "/" + name;
    struct stat st;
    if (lstat(source.c_str(), &st) != 0) Fail("lstat " + source);
    if (S_ISDIR(st.st_mode)) {
      CopyTree(source, to + "/" + name);
    } else if (S_ISREG(st.st_mode)) {
      WriteFile(to + "/" + name, ReadFile(source).value_or(""));
    }
  }
}

void RemoveTree(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    // A folder without write or search permission could not be emptied, so the owner's rights are
    // restored first.
    chmod(path.c_str(), 0700);
    for (const std::string& name : ListFolder(path)) RemoveTree(path + "/" + name);
    if (rmdir(path.c_str()) != 0) Fail("rmdir " + path);
  } else if (unlink(path.c_str()) != 0) {
    Fail("unlink " + path);
  }
}

namespace {

// Does one read per call, so it should follow a poll() that reported the descriptor. End of file
// or a real error clears `open`; an interrupted read leaves it set for another try.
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
  const int null_input = open("/dev/null", O_RDONLY);
  dup2(null_input, STDIN_FILENO);
  dup2(out_fd, STDOUT_FILENO);
  dup2(err_fd, STDERR_FILENO);
  if (options.file_size_limit) {
    const rlimit limit{*options.file_size_limit, *options.file_size_limit};
    // _exit() skips the exit handlers and stream buffers copied from the parent. The caller sees
    // 126 here, or 127 when the program cannot be started.
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
  }
  // Ignored signals stay ignored across exec, so this makes sure that outgrowing the file size
  // limit kills the program.
  signal(SIGXFSZ, SIG_DFL);
  // Whatever the test runner ignores, the program starts as from a shell.
  for (const int caught : {SIGINT, SIGTERM, SIGHUP}) signal(caught, SIG_DFL);
  std::vector<char*> argv;
  // Prefix words come first, so with a prefix it is the wrapper that gets executed, with the
  // program as its argument.
  for (const std::string& word : options.prefix) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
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
  // The parent must drop its write ends, or the pipes would never report end of file.
  close(out_pipe[1]);
  close(err_pipe[1]);
  std::thread watcher;
  if (options.while_running) watcher = std::thread(options.while_running, static_cast<int>(child));
  ProgramResult result;
  bool out_open = true, err_open = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  while (out_open || err_open) {
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    // Wakes at least every 100 ms, so the deadline is checked even when the program prints
    // nothing.
    const int ready = poll(fds, 2, 100);
    if (ready > 0) {
      if (out_open && fds[0].revents != 0) Drain(out_pipe[0], result.out, out_open);
      if (err_open && fds[1].revents != 0) Drain(err_pipe[0], result.err, err_open);
    }
    if (std::chrono::steady_clock::now() > deadline) {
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
  // Exiting with 3 gives status 3 and signal 0; being killed at the deadline gives status -1 and
  // signal 9.
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return result;
}

const int kInterruptSignal = SIGINT;
const int kTerminateSignal = SIGTERM;
const int kKillSignal = SIGKILL;

// Polls the process's open descriptors in /proc until one links to a path ending in `path_end`.
// Returns false on timeout or once the process is gone.
bool WaitUntilHolding(int pid, const std::string& path_end, int timeout_seconds) {
  const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    DIR* fds = opendir(folder.c_str());
    if (fds == nullptr) return false;
    bool holding = false;
    while (const dirent* entry = readdir(fds)) {
      char target[4096];
      const std::string link = folder + "/" + entry->d_name;
      const ssize_t size = readlink(link.c_str(), target, sizeof target);
      // readlink() adds no terminating null, so the length bounds the view. It fails for "." and
      // "..", which are passed over.
      if (size > 0 && std::string_view(target, static_cast<size_t>(size)).ends_with(path_end)) {
        holding = true;
      }
    }
    closedir(fds);
    if (holding) return true;
    // A process that has ended holds nothing, and never will again.
    char state = 0;
    // The state follows the process id and command name. An ended child stays a zombie, 'Z', until
    // it is waited for.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string skip;
    stat >> skip >> skip >> state;
    if (!stat || state == 'Z') return false;
  }
  return false;
}

void PauseProgram(int pid) { kill(pid, SIGSTOP); }
void ResumeProgram(int pid) { kill(pid, SIGCONT); }
void SendSignal(int pid, int signal) { kill(pid, signal); }

// Locks byte 0 without waiting and throws if another process has it. Such locks belong to the
// process, so they conflict only with other processes.
HeldFolderLock::HeldFolderLock(const std::string& path)
    : fd_(open((path + "/Sid_Star.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
  struct flock first_byte = {};
  first_byte.l_type = F_WRLCK;
  first_byte.l_whence = SEEK_SET;
  first_byte.l_len = 1;
  if (fd_ < 0 || fcntl(fd_, F_SETLK, &first_byte) != 0) Fail("lock " + path);
}

HeldFolderLock::~HeldFolderLock() { close(fd_); }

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

// Words to pass as a run's prefix. Clearing the groups matters because root's supplementary groups
// could still grant access.
std::optional<std::vector<std::string>> UnprivilegedPrefix() {
  if (!RunningAsRoot() || !OnPath("setpriv")) return std::nullopt;
  const std::string id = std::to_string(kUnprivilegedId);
  return std::vector<std::string>{"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"};
}

FolderLinkSwapper::FolderLinkSwapper(std::string folder, std::string hold, std::string target)
    : folder_(std::move(folder)), hold_(std::move(hold)), target_(std::move(target)) {
  // Started in the body, once the paths the thread reads are initialised.
  thread_ = std::thread([this] {
    while (!stop_) SwapOnce();
  });
}

// A pass already begun runs to its end before the join returns, including its attempt to put the
// folder back.
FolderLinkSwapper::~FolderLinkSwapper() {
  stop_ = true;
  thread_.join();
}

// Moves the folder aside, puts a link in its place, then restores it. `swaps_` counts only passes
// where the link really appeared.
void FolderLinkSwapper::SwapOnce() {
  if (rename(folder_.c_str(), hold_.c_str()) != 0) {
    std::this_thread::yield();
    return;
  }
  if (symlink(target_.c_str(), folder_.c_str()) == 0) {
    ++swaps_;
    unlink(folder_.c_str());  // may already be gone: the purge removes links
  }
  rename(hold_.c_str(), folder_.c_str());
}

namespace {

std::string SlashPath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace

void PutTreeFile(const std::string& path, const std::string& content) {
  WriteFile(SlashPath(path), content);
}
void PutTreeFolder(const std::string& path) { MakeFolders(SlashPath(path)); }
void MakeTreeReadOnly(const std::string& path) {
  const std::string slashed = SlashPath(path);
  // Clears the write bits for everyone on this one entry, without descending: 0755 becomes 0555.
  SetMode(slashed, Mode(slashed) & ~0222u);
}
std::optional<std::string> TreeFileContent(const std::string& path) {
  return ReadFile(SlashPath(path));
}
bool TreeEntryExists(const std::string& path) { return Exists(SlashPath(path)); }

}  // namespace sidstar::test_support
