// Replays the procedure XML fuzz corpus (the seeds and every input a fuzz
// run once broke) and a batch of generated documents through the reader's
// properties, so the ordinary suite keeps what the fuzzer checks, also
// without clang.
#include "testing/procedures_xml_properties.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "testing/fuzz_corpus.h"
#include "testing/procedure_documents.h"
#include "testing/random_choice.h"

namespace sidstar {
namespace {

TEST(ProceduresXmlPropertiesTest, HoldForEveryInputOfTheFuzzCorpus) {
  const std::vector<CorpusInput> inputs = FuzzCorpus("procedures_xml_fuzz_corpus");
  for (const CorpusInput& input : inputs)
    EXPECT_EQ(ProceduresXmlPropertyViolation(input.bytes), "") << input.name;
  EXPECT_GE(inputs.size(), 5u);
}

// With `hostile`, now and then: a hostile document holds a value or two
// that refuses it, so that most of them reach the rule each one tests.
bool Now(std::mt19937& random, bool hostile) { return hostile && random() % 16 == 0; }

// Waypoints of `element` with names and coordinates that steer the reader:
// fixes, legs it leaves out, names of the longest lines; with
// `hostile` also what refuses a document.
std::string GeneratedWaypoints(std::mt19937& random, const std::string& element, bool hostile) {
  // Point lines of 102 bytes at the most, and of 103 bytes at the least.
  static const std::string kLongest(77, 'N'), kTooLong(81, 'N');
  static const char* const kNames[] = {
      "ALFA", " BRAV  ", "(INTC)", "", kLongest.c_str(), kTooLong.c_str(), "FIX|1", "A=B", "\x01"};
  static const char* const kCoordinates[] = {"42.1234565", "-0.0000004", "0", "-179.9999995",
                                             "+.5",        "1e3",        "",  " 12 "};
  std::string waypoints;
  for (int count = std::uniform_int_distribution<int>(0, 4)(random); count > 0; --count) {
    waypoints += Waypoint(element, Pick(random, kNames, 5, Now(random, hostile)),
                          Pick(random, kCoordinates, 5, Now(random, hostile)),
                          Pick(random, kCoordinates, 5, Now(random, hostile)));
  }
  return waypoints;
}

std::string GeneratedProcedure(std::mt19937& random, bool hostile) {
  // Header lines P|id|runway| of 102 bytes at the most, with a transition
  // of five letters and a runway of three, and of 103 bytes.
  static const std::string kLongest(89, 'P'), kTooLong(96, 'P');
  static const char* const kProcedures[] = {
      "ALFA1", "BRAV2", "ALFA1.BRAV", kLongest.c_str(), "A|1", kTooLong.c_str(), "[X]"};
  static const char* const kRunways[] = {"09L,27R", "", " 08L , 08R,, ", "ALL", "0|9"};
  const bool star = random() % 2 == 0;
  const std::string transition = star ? "Star_Transition" : "Sid_Transition";
  std::string body = GeneratedWaypoints(random, star ? "Star_Waypoint" : "Sid_Waypoint", hostile);
  for (int count = std::uniform_int_distribution<int>(0, 2)(random); count > 0; --count) {
    body += "<" + transition + " Name=\"" + Pick(random, kProcedures, 2, Now(random, hostile)) +
            "\">\n" +
            GeneratedWaypoints(random, star ? "StarTr_Waypoint" : "SidTr_Waypoint", hostile) +
            "</" + transition + ">\n";
  }
  const std::string kind = star ? "Star" : "Sid";
  return "<" + kind + " Name=\"" + Pick(random, kProcedures, 4, Now(random, hostile)) +
         "\" Runways=\"" + Pick(random, kRunways, 4, Now(random, hostile)) + "\">\n" + body + "</" +
         kind + ">\n";
}

TEST(ProceduresXmlPropertiesTest, HoldForGeneratedDocuments) {
  static const char* const kKeys[] = {"KXYZ", "KABC", "kxyz", "COM1", "KX", "K|YZ"};
  std::mt19937 random(20260319);
  for (int i = 0; i < 2000; ++i) {
    const bool hostile = random() % 2 == 0;
    std::string airports;
    for (int count = std::uniform_int_distribution<int>(1, 2)(random); count > 0; --count) {
      std::string body;
      for (int procedures = std::uniform_int_distribution<int>(0, 4)(random); procedures > 0;
           --procedures) {
        body += GeneratedProcedure(random, hostile);
      }
      airports +=
          Airport(Pick(random, kKeys, 3, Now(random, hostile)), body + "<Approach Name=\"I\"/>\n");
    }
    std::string document = Document(airports);
    if (hostile && random() % 4 == 0) {
      document[std::uniform_int_distribution<size_t>(0, document.size() - 1)(random)] =
          static_cast<char>(random());
    }
    ASSERT_EQ(ProceduresXmlPropertyViolation(document), "") << testing::PrintToString(document);
  }
}

}  // namespace
}  // namespace sidstar
