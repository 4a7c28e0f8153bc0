// Replays the ARINC 424 fuzz corpus (the seeds and every input a fuzz run
// once broke) and a batch of generated files through the reader's
// properties, so the ordinary suite keeps what the fuzzer checks, also
// without clang.
#include "testing/arinc424_properties.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "import/arinc424_procedures.h"
#include "testing/arinc424_testing.h"
#include "testing/fuzz_corpus.h"
#include "testing/random_choice.h"

namespace sidstar {
namespace {

TEST(Arinc424PropertiesTest, HoldForEveryInputOfTheFuzzCorpus) {
  const std::vector<CorpusInput> inputs = FuzzCorpus("arinc424_fuzz_corpus");
  for (const CorpusInput& input : inputs)
    EXPECT_EQ(Arinc424PropertyViolation(input.bytes), "") << input.name;
  EXPECT_GE(inputs.size(), 5u);
}

const char* const kAirports[] = {"KXYZ", "KABC", "kxyz", "COM1", "50F "};
const char* const kKinds[] = {"EA", "PC", "D", "DB", "PN", "PG"};

// A leg whose fields are drawn from values that steer the reader: route
// types of every class with names to suit, fixes of every kind; with
// `hostile` also what refuses a file (keys, names, fixes missing or of other
// kinds, runway transitions named for no runway).
std::string GeneratedLeg(std::mt19937& random, bool hostile) {
  static const char* const kTypes[] = {"1", "2", "3", "4", "5", "6", "9",
                                       "F", "M", "S", "T", "0", "X"};
  // Without `hostile`, each runway transition type of a kind has a name of
  // its own, so no runway is given twice.
  static const char* const kRunways[] = {"RW04B", "ALL", "RW13L", "RW22", "RW04L", "RW13B", "RW4"};
  static const char* const kTransitions[] = {"ALFA", "TRANS", "", "T|1"};
  static const char* const kSections[] = {"EA", "PC", "D ", "DB", "PN", "PG", "PA", "  "};
  static const char* const kFixes[] = {"ALFA", "BRAV", "", "NOFIX", "A|B"};
  static const char* const kRunwayFixes[] = {"RW04L", "RW04R", "RW13L"};
  static const char* const kPaths[] = {"TF", "IF", "VA", "HM", "CA"};
  const bool star = random() % 2 == 0;
  const char type = Pick(random, kTypes, 11, hostile)[0];
  const std::optional<RouteClass> route_class = ClassOfRoute(star, type);
  std::string transition =
      route_class == RouteClass::kEnroute ? Pick(random, kTransitions, 2, hostile) : "";
  if (route_class == RouteClass::kRunwayTransition) {
    transition = hostile ? Pick(random, kRunways, 0, true)
                         : kRunways[std::string_view(star ? "369S" : "14FT").find(type)];
  } else if (route_class == RouteClass::kCommon && random() % 4 == 0) {
    transition = Pick(random, kRunways, 4, hostile);
  }
  const std::string section = Pick(random, kSections, 6, hostile);
  return LegRecord({.airport = Pick(random, kAirports, 2, hostile),
                    .subsection = star ? 'E' : 'D',
                    .procedure = random() % 4 == 0 ? "PROC2" : "PROC1",
                    .route_type = type,
                    .transition = transition,
                    .fix = section == "PG" ? Pick(random, kRunwayFixes, 2, hostile)
                                           : Pick(random, kFixes, 3, hostile),
                    .section = section,
                    .path = Pick(random, kPaths, 5, hostile)});
}

// Every fix the legs can name, at both airports, with the runways RW04B
// stands for; with `hostile` some are missing, some positions are not
// valid and some records continuations.
std::vector<std::string> GeneratedFixes(std::mt19937& random, bool hostile) {
  static const char* const kLatitudes[] = {"N40382374", "S00000001", "N90000001", "N4060000 "};
  std::vector<std::string> records;
  for (const char* kind : kKinds) {
    const bool runway = std::string_view(kind) == "PG";
    for (const char* fix : {runway ? "RW04L" : "ALFA", runway ? "RW04R" : "BRAV"}) {
      for (const char* airport : {"KXYZ", "KABC"}) {
        if (hostile && random() % 3 == 0) continue;
        records.push_back(FixRecord({.kind = kind,
                                     .identifier = fix,
                                     .airport = airport,
                                     .latitude = Pick(random, kLatitudes, 2, hostile),
                                     .dme_only = kind == std::string_view("D") && random() % 2 == 0,
                                     .continuation = hostile && random() % 5 == 0 ? '2' : '0'}));
      }
    }
  }
  return records;
}

TEST(Arinc424PropertiesTest, HoldForGeneratedFiles) {
  std::mt19937 random(20250417);
  for (int i = 0; i < 1000; ++i) {
    const bool hostile = random() % 2 == 0;
    std::vector<std::string> records = GeneratedFixes(random, hostile);
    const size_t legs = std::uniform_int_distribution<size_t>(0, 40)(random);
    for (size_t leg = 0; leg < legs; ++leg) {
      const size_t at = std::uniform_int_distribution<size_t>(0, records.size())(random);
      records.insert(records.begin() + static_cast<ptrdiff_t>(at), GeneratedLeg(random, hostile));
    }
    std::string file = Arinc424Text(records);
    if (hostile && random() % 8 == 0) {
      file[std::uniform_int_distribution<size_t>(0, file.size() - 1)(random)] =
          static_cast<char>(random());
    }
    ASSERT_EQ(Arinc424PropertyViolation(file), "") << testing::PrintToString(file);
  }
}

}  // namespace
}  // namespace sidstar
