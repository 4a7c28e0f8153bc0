// Replays the fuzz corpus (the seeds and every input a fuzz run once broke)
// and a batch of generated sources through the conversion properties, so the
// ordinary suite keeps what the fuzzer checks, also without clang.
#include "testing/conversion_properties.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>

#include "testing/fuzz_corpus.h"

namespace sidstar {
namespace {

TEST(ConversionPropertiesTest, HoldForEveryInputOfTheFuzzCorpus) {
  const std::vector<CorpusInput> inputs = FuzzCorpus("fuzz_corpus");
  for (const CorpusInput& input : inputs)
    EXPECT_EQ(ConversionPropertyViolation(input.bytes), "") << input.name;
  EXPECT_GE(inputs.size(), 10u);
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

// Checks `count` sources from `generate`, stopping at the first that breaks
// a property.
template <typename Generate>
void ExpectPropertiesHold(Generate generate, std::mt19937::result_type seed, int count) {
  std::mt19937 random(seed);
  for (int i = 0; i < count; ++i) {
    const std::string source = generate(random);
    ASSERT_EQ(ConversionPropertyViolation(source), "") << testing::PrintToString(source);
  }
}

TEST(ConversionPropertiesTest, HoldForGeneratedSources) {
  ExpectPropertiesHold(GeneratedSource, 20240611, 3000);
}

// Header and point lines at the edges that decide how a line is written:
// fields of about 16 bytes, lines of about 57 and 64, missing separators,
// one-blank names, and procedures that pass point number 99.
std::string GeneratedEdgeSource(std::mt19937& random) {
  const auto pick = [&](std::initializer_list<size_t> sizes) {
    return *(sizes.begin() + std::uniform_int_distribution<size_t>(0, sizes.size() - 1)(random));
  };
  const auto field = [&](size_t size) {
    std::string text(size, '7');
    for (char& byte : text) byte = static_cast<char>('A' + random() % 26);
    return text;
  };
  std::string source;
  const size_t procedures = std::uniform_int_distribution<size_t>(1, 3)(random);
  for (size_t procedure = 0; procedure < procedures; ++procedure) {
    std::string header = "P|" + field(pick({0, 5, 16, 17})) + "|" + field(pick({0, 2, 16, 17}));
    if (random() % 6 != 0) header += "|";
    if (random() % 6 == 0) header += field(pick({10, 60}));
    source += header + "\r\n";
    const size_t points = pick({0, 3, 99, 100, 101, 130});
    for (size_t point = 0; point < points; ++point) {
      const std::string name = random() % 10 == 0 ? " " : field(pick({0, 1, 15, 16, 17, 40}));
      const std::string latitude = field(pick({0, 5, 6, 7, 15, 16, 17}));
      const std::string longitude = field(pick({0, 6, 9, 16, 17, 30}));
      std::string line = "S|" + name + "|" + latitude + "|" + longitude + "|";
      if (random() % 8 == 0) line.erase(line.rfind('|'));
      if (random() % 4 == 0) line += field(pick({0, 2, 3, 4, 5, 20, 60}));
      source += line + (random() % 2 == 0 ? "\r\n" : "\r");
    }
  }
  return source;
}

TEST(ConversionPropertiesTest, HoldForGeneratedHeaderAndPointLinesAtTheirEdges) {
  ExpectPropertiesHold(GeneratedEdgeSource, 20261214, 300);
}

}  // namespace
}  // namespace sidstar
