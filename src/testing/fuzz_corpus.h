// The inputs of a fuzz target's corpus, which the unit suite replays: the
// seeds and every input a fuzz run once broke. For tests only, which the
// build gives SIDSTAR_SOURCE_DIR.
#ifndef SIDSTAR_TESTING_FUZZ_CORPUS_H_
#define SIDSTAR_TESTING_FUZZ_CORPUS_H_

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace sidstar {

struct CorpusInput {
  std::string name;
  std::string bytes;
};

// Every file of the folder `folder` of src/testing, read whole.
inline std::vector<CorpusInput> FuzzCorpus(std::string_view folder) {
  std::vector<CorpusInput> inputs;
  const std::filesystem::path corpus =
      std::filesystem::path(SIDSTAR_SOURCE_DIR) / "src" / "testing" / folder;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    inputs.push_back(
        {entry.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {})});
  }
  return inputs;
}

}  // namespace sidstar

#endif  // SIDSTAR_TESTING_FUZZ_CORPUS_H_
