// bench/gen: writes a deterministic, realistic source tree for benchmarks.
//
//   gen OUTPUT_FOLDER [--scale N] [--airports N] [--regions N] [--seed N]
//
// OUTPUT_FOLDER must not exist. It receives sid/ and star/ with one file per
// airport and kind (about nine in ten airports have each kind), and plan.txt,
// which tells the floor how many bytes sidstar writes for every source file:
// one line "sid|star NAME BYTES" per file, in listing order.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "random.h"
#include "source_file.h"

namespace sidstar::bench {
namespace {

// Builds a synthetic tree of procedure source files from one seed, together with the plan the
// floor benchmark follows. The options fix how many region keys and airport keys are drawn, and
// the keys are then sorted. For each airport a place is drawn, then up to two files are generated
// and written, and their expected output sizes are gathered into plan text. A single generator is
// passed through all these steps, so adding, dropping or reordering a draw changes everything
// generated after it.
struct Options {
  std::string folder;
  int airports = 4000;
  int scale = 1;
  int regions = 300;
  uint64_t seed = 20240101;
};

// Nothing is cleaned up on the way out, so a tree left half written must be removed before the
// same folder name can be used again.
[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "gen: %s\n", message.c_str());
  std::exit(1);
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // An option consumes the argument after it. A trailing "--seed" without a value fails this
    // test and ends in the usage message.
    if (argument.starts_with("--") && i + 1 < argc) {
      const long value = std::strtol(argv[++i], nullptr, 10);
      // strtol yields 0 for text that does not start with a number, so words are refused along
      // with zero and negatives. A seed of 0 therefore cannot be requested.
      if (value <= 0) Fail("bad value for " + argument);
      if (argument == "--scale")
        options.scale = static_cast<int>(value);
      else if (argument == "--airports")
        options.airports = static_cast<int>(value);
      else if (argument == "--regions")
        options.regions = static_cast<int>(value);
      else if (argument == "--seed")
        options.seed = static_cast<uint64_t>(value);
      else
        Fail("unknown option " + argument);
    } else if (options.folder.empty() && !argument.starts_with("--")) {
      options.folder = argument;
    } else {
      Fail("usage: gen OUTPUT_FOLDER [--scale N] [--airports N] [--regions N] [--seed N]");
    }
  }
  if (options.folder.empty()) Fail("no output folder given");
  if (options.regions > 26 * 26) Fail("at most 676 two-letter regions");
  return options;
}

// Distinct two-letter region keys, drawn from all 676.
std::vector<std::string> PickRegions(Random& random, int count) {
  std::vector<std::string> all;
  for (char a = 'A'; a <= 'Z'; ++a) {
    for (char b = 'A'; b <= 'Z'; ++b) all.push_back(std::string{a, b});
  }
  // A Fisher-Yates shuffle over the full list takes 675 draws whatever `count` is, so with one
  // seed a smaller count gives a prefix of a larger one.
  for (size_t i = all.size() - 1; i > 0; --i) {
    std::swap(all[i], all[static_cast<size_t>(random.Between(0, static_cast<int>(i)))]);
  }
  all.resize(static_cast<size_t>(count));
  return all;
}

// Distinct airport keys, each in a region drawn at random: region + 2 letters.
std::vector<std::string> PickAirports(Random& random, const std::vector<std::string>& regions,
                                      int count) {
  // Keys are found by redrawing duplicates, which slows down as the key space fills, hence the cap
  // at nine tenths: 300 regions allow 300 * 676 * 9 / 10 = 182520 airports.
  if (static_cast<size_t>(count) > regions.size() * 26 * 26 * 9 / 10) Fail("too many airports");
  std::set<std::string> taken;
  std::vector<std::string> airports;
  while (airports.size() < static_cast<size_t>(count)) {
    const std::string& region = regions[random.Between(0, static_cast<int>(regions.size()) - 1)];
    std::string key = region + random.Letter() + random.Letter();
    if (taken.insert(key).second) airports.push_back(std::move(key));
  }
  // Keys are four capitals each, so plain byte order equals the floor's listing order, which the
  // plan lines must follow.
  std::sort(airports.begin(), airports.end());
  return airports;
}

void MakeFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0777) != 0) Fail("cannot create " + path + ": " + std::strerror(errno));
}

void WriteWhole(const std::string& path, const std::string& content) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) Fail("cannot create " + path);
  const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
  // fclose comes first in the test so that it runs even after a short write; it also reports
  // buffered data that failed to reach the file.
  if (std::fclose(file) != 0 || !written) Fail("cannot write " + path);
}

}  // namespace
}  // namespace sidstar::bench

int main(int argc, char** argv) {
  using namespace sidstar::bench;
  const Options options = ParseOptions(argc, argv);
  Random random(options.seed);
  const std::vector<std::string> regions = PickRegions(random, options.regions);
  const std::vector<std::string> airports =
      PickAirports(random, regions, options.airports * options.scale);
  MakeFolder(options.folder);
  MakeFolder(options.folder + "/sid");
  MakeFolder(options.folder + "/star");
  // The floor reads all of sid before star, while the loop alternates between them, so each kind
  // collects its own lines.
  std::string plan[2];
  uint64_t source_bytes = 0, output_bytes = 0, files = 0;
  for (const std::string& airport : airports) {
    // The whole globe up to 80 degrees, the antimeridian included.
    const Place place{random.Between(-80000000, 80000000), random.Between(-180000000, 180000000)};
    bool has_sid = random.Percent(90), has_star = random.Percent(90);
    // About one airport in a hundred (10% of 10%) draws neither kind; it gets both, so every key
    // has a file.
    if (!has_sid && !has_star) has_sid = has_star = true;
    // Must outlive the inner loop, or the STAR file would place the SID file's fixes anew.
    FixPlaces fixes;
    for (const Kind kind : {Kind::kSid, Kind::kStar}) {
      if (!(kind == Kind::kSid ? has_sid : has_star)) continue;
      const char* folder = kind == Kind::kSid ? "sid" : "star";
      const SourceFile file = MakeSourceFile(random, kind, airport, place, fixes);
      WriteWhole(options.folder + "/" + folder + "/" + airport + ".txt", file.content);
      plan[kind == Kind::kSid ? 0 : 1] +=
          std::string(folder) + " " + airport + ".txt " + std::to_string(file.output_bytes) + "\n";
      source_bytes += file.content.size();
      output_bytes += file.output_bytes;
      ++files;
    }
  }
  // Written last, so an interrupted run leaves no plan and the floor stops before touching
  // anything.
  WriteWhole(options.folder + "/plan.txt", plan[0] + plan[1]);
  std::printf("%zu airports, %llu files, %llu source bytes, %llu output bytes\n", airports.size(),
              static_cast<unsigned long long>(files), static_cast<unsigned long long>(source_bytes),
              static_cast<unsigned long long>(output_bytes));
  return 0;
}
