// bench/arinc/import: the work of `sidstar --import FILE DIR` on an ARINC 424
// file, until the command reads the format: reads FILE through the system
// backend with the import's ARINC 424 reader and writes DIR/sid/KEY.txt and
// DIR/star/KEY.txt, each airport as the reader hands it over, then prints
// the summary. Each file costs one create, one write and one close, what
// the import's own folder costs once it knows the names it made; the
// system backend's CreateNewForWriting lists the folder first, to find the
// name in another letter case, which the import need not. Once the command
// is wired, bench/import-arinc.sh times the command itself instead.
//
//   arinc-import FILE DIR     (DIR must not exist)
//
// Exit status 0 imported, 1 refused (the problems on standard error).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "import/arinc424_reader.h"
#include "import/arinc424_summary.h"
#include "import/source_lines.h"
#include "platform/system_platform.h"
#include "testing/arinc424_testing.h"

namespace sidstar {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "arinc-import: %s: %s\n", what.c_str(), std::strerror(errno));
  std::exit(1);
}

void WriteFile(const std::string& path, const std::string& text) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) Fail(path);
  if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) Fail(path);
  if (close(fd) != 0) Fail(path);
}

// Writes the lines of one kind of `airport` and counts them.
void WriteKind(const std::string& folder, const std::string& key,
               const std::vector<ModelLine>& lines, uint64_t& files, uint64_t& line_count,
               uint64_t& points) {
  if (lines.empty()) return;
  WriteFile(folder + "/" + key + ".txt", SourceTextOf(lines).text);
  ++files;
  line_count += lines.size();
  for (const ModelLine& line : lines) points += line.points.size();
}

int Import(const std::filesystem::path& source, const std::string& dir) {
  std::unique_ptr<Platform> reading = MakeSystemPlatformAt(source.parent_path().string());
  for (const std::string& folder : {dir, dir + "/sid", dir + "/star"}) {
    if (mkdir(folder.c_str(), 0777) != 0) Fail(folder);
  }
  std::unique_ptr<File> file = reading->OpenForReading(source.filename().string());
  WrittenCounts written;
  const Arinc424Outcome outcome = ReadArinc424(*file, [&](AirportModel& airport) {
    WriteKind(dir + "/sid", airport.key, airport.sid, written.sid_files, written.sid_lines,
              written.points);
    WriteKind(dir + "/star", airport.key, airport.star, written.star_files, written.star_lines,
              written.points);
  });
  file->Close();
  for (const std::string& problem : outcome.problems) std::cerr << problem << "\n";
  if (!outcome.problems.empty()) return 1;
  PrintArinc424Summary(std::cout, dir, outcome.counts, written);
  return 0;
}

}  // namespace
}  // namespace sidstar

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: arinc-import FILE DIR\n");
    return 2;
  }
  try {
    return sidstar::Import(std::filesystem::absolute(argv[1]), argv[2]);
  } catch (const sidstar::EInOutError& error) {
    std::fprintf(stderr, "arinc-import: I/O error %d\n", static_cast<int>(error.Number()));
    return 1;
  }
}
