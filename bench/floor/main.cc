// bench/floor: does only the I/O that a sidstar run must do on a tree made by
// bench/gen, and nothing else; it is the bar sidstar is measured against.
//
// Run in the tree's folder, like sidstar: it empties and re-creates Sid_Star,
// lists sid and then star in sidstar's listing order, reads every file twice
// from the top in blocks of 128 bytes, and appends to the file's region file
// as many bytes as sidstar writes for it (taken from plan.txt), handed over in
// 128-byte blocks and one shorter block at the end.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kBlockSize = 128;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "floor: %s: %s\n", what.c_str(), std::strerror(errno));
  std::exit(1);
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// sidstar's listing order: by the upper-cased name, ties by the raw bytes.
bool ListingOrderLess(const std::string& a, const std::string& b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    if (Upper(a[i]) != Upper(b[i])) {
      return static_cast<unsigned char>(Upper(a[i])) < static_cast<unsigned char>(Upper(b[i]));
    }
  }
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

bool EndsWithTxt(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = Upper(c);
  return tail == ".TXT";
}

// Names of `folder` in listing order; with `only_txt`, just "*.txt".
std::vector<std::string> List(int parent, const char* folder, bool only_txt) {
  const int fd = openat(parent, folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) Fail(folder);
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || (only_txt && !EndsWithTxt(name))) continue;
    names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end(), ListingOrderLess);
  return names;
}

// Empties and removes a folder tree, as the reset of a run does.
void Purge(int parent, const std::string& folder) {
  const int fd = openat(parent, folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  for (const std::string& name : List(parent, folder.c_str(), false)) {
    struct stat st;
    if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) Fail(name);
    if (S_ISDIR(st.st_mode)) {
      Purge(fd, name);
    } else if (unlinkat(fd, name.c_str(), 0) != 0) {
      Fail(name);
    }
  }
  close(fd);
  if (unlinkat(parent, folder.c_str(), AT_REMOVEDIR) != 0) Fail(folder);
}

void ReadInBlocks(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail(path);
  char block[kBlockSize];
  ssize_t got;
  while ((got = read(fd, block, sizeof block)) > 0) {
  }
  if (got < 0) Fail(path);
  close(fd);
}

void AppendInBlocks(const std::string& path, uint64_t bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) Fail(path);
  char block[kBlockSize];
  std::memset(block, 'x', sizeof block);
  while (bytes > 0) {
    const size_t size = bytes < kBlockSize ? static_cast<size_t>(bytes) : kBlockSize;
    if (write(fd, block, size) != static_cast<ssize_t>(size)) Fail(path);
    bytes -= size;
  }
  if (close(fd) != 0) Fail(path);
}

// The next plan line, which must name `kind`/`name`; returns its byte count.
uint64_t PlannedBytes(std::FILE* plan, const char* kind, const std::string& name) {
  char planned_kind[16], planned_name[256];
  unsigned long long bytes = 0;
  if (std::fscanf(plan, "%15s %255s %llu", planned_kind, planned_name, &bytes) != 3 ||
      std::strcmp(planned_kind, kind) != 0 || name != planned_name) {
    errno = EINVAL;
    Fail("plan.txt does not match " + std::string(kind) + "/" + name);
  }
  return bytes;
}

void Pass(std::FILE* plan, const char* kind) {
  for (const std::string& name : List(AT_FDCWD, kind, true)) {
    const uint64_t bytes = PlannedBytes(plan, kind, name);
    const std::string source = std::string(kind) + "/" + name;
    ReadInBlocks(source);
    ReadInBlocks(source);
    AppendInBlocks("Sid_Star/XAV_sid_star_" + name.substr(0, 2) + ".dat", bytes);
  }
}

}  // namespace

int main() {
  std::FILE* plan = std::fopen("plan.txt", "r");
  if (plan == nullptr) Fail("plan.txt");
  Purge(AT_FDCWD, "Sid_Star");
  if (mkdir("Sid_Star", 0777) != 0) Fail("Sid_Star");
  Pass(plan, "sid");
  Pass(plan, "star");
  std::fclose(plan);
  return 0;
}
