// Replays the fuzz corpus (the seeds and every input a fuzz run once broke)
// and a batch of generated sources through the conversion properties, so the
// ordinary suite keeps what the fuzzer checks, also without clang.
#include "convert/conversion_properties.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace sidstar {
namespace {

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ConversionPropertiesTest, HoldForEveryInputOfTheFuzzCorpus) {
  const std::filesystem::path corpus =
      std::filesystem::path(SIDSTAR_SOURCE_DIR) / "src" / "convert" / "fuzz_corpus";
  size_t inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    EXPECT_EQ(ConversionPropertyViolation(ReadWhole(entry.path())), "") << entry.path().filename();
    ++inputs;
  }
  EXPECT_GE(inputs, 10u);
}

// Sources built mostly from the bytes that steer the conversion.
std::string GeneratedSource(std::mt19937& random) {
  static constexpr std::string_view kBytes = "PS|||  0123456789\r\r\r\n\n\x1a";
  std::string source(std::uniform_int_distribution<size_t>(0, 400)(random), '\0');
  for (char& byte : source) {
    const size_t pick = std::uniform_int_distribution<size_t>(0, kBytes.size())(random);
    byte = pick < kBytes.size() ? kBytes[pick] : static_cast<char>(random());
  }
  return source;
}

TEST(ConversionPropertiesTest, HoldForGeneratedSources) {
  std::mt19937 random(20240611);
  for (int i = 0; i < 3000; ++i) {
    const std::string source = GeneratedSource(random);
    ASSERT_EQ(ConversionPropertyViolation(source), "") << testing::PrintToString(source);
  }
}

}  // namespace
}  // namespace sidstar
