/*
 * Runs whole checks over source trees held in memory and compares what the forms write with text
 * spelled out here. AddTree fills the shared tree; Check runs either the full check or one
 * airport's and returns the status with both streams. The expected text holds counts, distances,
 * rule indexes and the order of findings, so a change to the tree, the rules or their wording can
 * break several tests at once. The last two tests need no tree and look at rule ids and format
 * names alone.
 */
#include "check/check_form.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "check/check_sources.h"
#include "platform/errors.h"
#include "platform/exit_status.h"
#include "testing/code_page_platform.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

// One header and one point, both lines ended by CR LF, so a file of it draws nothing but its info
// summary.
const std::string kProcedure = "P|ABC1A|24|\r\nS|ALPHA|55972778|037414722|\r\n";

// Three points near Moscow and one with a minus sign too many; a SID
// folder whose listing fails; a name with a control byte.
void AddTree(MemoryPlatform& platform) {
  platform.AddFile("sid\\GEOS.txt",
                   "P|G1|06|\r\nS|A|55800000|037500000|\r\nS|B|55810000|037510000|\r\n"
                   "S|C|55820000|037520000|\r\nS|D|-55800000|037500000|\r\n");
  // The key is the name's first four bytes, here E, the control byte, the bracket and 1, so the
  // control byte reaches the airport key, the block name and the region file name.
  platform.AddFile("sid\\E\x1b[1.txt", kProcedure);
  platform.AddFile("star\\ABCD.txt", "P|S1|24|\r\nS|X|55972778|037414722|\n");
}

struct Output {
  int status;
  std::string out;
  std::string err;
};

// Without a key the whole tree is checked and err stays empty, since CheckSources is given no
// error stream.
Output Check(MemoryPlatform& platform, CheckFormat format, const char* key = nullptr) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = key == nullptr ? CheckSources(platform, out, format)
                                    : CheckSourcesOf(platform, key, out, err, format);
  return {status, out.str(), err.str()};
}

TEST(CheckFormTest, JsonLinesGiveEachFindingItsRuleAndHintThenTheCounts) {
  MemoryPlatform platform;
  AddTree(platform);
  EXPECT_EQ(
      Check(platform, CheckFormat::kJson).out,
      "{\"type\":\"finding\",\"file\":\"star/ABCD.txt\",\"line\":2,\"severity\":\"warning\","
      "\"rule\":\"lone-line-feed\",\"message\":\"1 lone line feed is no line break, so the file "
      "reads as 2 lines (the run needs CR LF or CR)\",\"airport\":\"ABCD\"}\n"
      "{\"type\":\"finding\",\"file\":\"star/ABCD.txt\",\"line\":1,\"severity\":\"info\","
      "\"rule\":\"file-summary\",\"message\":\"[ABCD_STARS] with 1 procedure and 1 point goes "
      "into Sid_Star\\\\XAV_sid_star_AB.dat\",\"airport\":\"ABCD\"}\n"
      "{\"type\":\"finding\",\"file\":\"sid/E\\u001B[1.txt\",\"line\":1,\"severity\":\"info\","
      "\"rule\":\"file-summary\",\"message\":\"[E\\\\x1B[1_SIDS] with 1 procedure and 1 point "
      "goes into Sid_Star\\\\XAV_sid_star_E\\\\x1B.dat\",\"airport\":\"E\\u001B[1\"}\n"
      "{\"type\":\"finding\",\"file\":\"sid/GEOS.txt\",\"line\":1,\"severity\":\"info\","
      "\"rule\":\"file-summary\",\"message\":\"[GEOS_SIDS] with 1 procedure and 4 points goes "
      "into Sid_Star\\\\XAV_sid_star_GE.dat\",\"airport\":\"GEOS\"}\n"
      "{\"type\":\"finding\",\"file\":\"sid/GEOS.txt\",\"line\":5,\"severity\":\"warning\","
      "\"rule\":\"point-astray\",\"message\":\"point lies 6701 NM from its airport's reference "
      "position 55.805000 37.505000, more than 300 NM, and no legs of at most 400 NM in its "
      "procedure lead there\",\"hint\":\"a minus sign too many on the latitude?\","
      "\"airport\":\"GEOS\"}\n"
      "{\"type\":\"summary\",\"passes\":[{\"pass\":\"SID\",\"files\":2,\"procedures\":2,"
      "\"points\":5,\"warnings\":1},{\"pass\":\"STAR\",\"files\":1,\"procedures\":1,\"points\":1,"
      "\"warnings\":1}]}\n");
}

TEST(CheckFormTest, SarifListsEveryRuleAndGivesEachFindingItsRuleLevelAndPlace) {
  MemoryPlatform platform;
  AddTree(platform);
  // The second listing opened is the STAR folder's, so ABCD.txt is never seen and the folder's
  // failure is the one STAR warning.
  platform.FailOperation(Operation::kOpenListing, 2, kErrorAccessDenied);
  const std::string sarif = Check(platform, CheckFormat::kSarif).out;
  // The log has to describe rules that found nothing in this tree too.
  for (const RuleText& rule : AllRules()) {
    EXPECT_NE(sarif.find("{\"id\":\"" + std::string(rule.id) + "\",\"shortDescription\""),
              std::string::npos)
        << rule.id;
  }
  // A folder has no lines; info is informational, without an alert's level.
  for (const std::string result : {
           "{\"ruleId\":\"unlisted-folder\",\"ruleIndex\":0,\"level\":\"warning\",\"message\":{"
           "\"text\":\"folder cannot be listed (File access denied); the run would stop here\"},"
           "\"locations\":[{\"physicalLocation\":{\"artifactLocation\":{\"uri\":\"star\"}}}]}",
           "{\"ruleId\":\"file-summary\",\"ruleIndex\":20,\"kind\":\"informational\",\"level\":"
           "\"none\",\"message\":{\"text\":\"[E\\\\x1B[1_SIDS] with 1 procedure and 1 point goes "
           "into Sid_Star\\\\XAV_sid_star_E\\\\x1B.dat\"},\"locations\":[{\"physicalLocation\":{"
           "\"artifactLocation\":{\"uri\":\"sid/E%1B%5B1.txt\"},\"region\":{\"startLine\":1}}}],"
           "\"properties\":{\"airportKey\":\"E\\u001B[1\"}}",
           "{\"ruleId\":\"point-astray\",\"ruleIndex\":16,\"level\":\"warning\",\"message\":{"
           "\"text\":\"point lies 6701 NM from its airport's reference position 55.805000 "
           "37.505000, more than 300 NM, and no legs of at most 400 NM in its procedure lead "
           "there; a minus sign too many on the latitude?\"},\"locations\":[{\"physicalLocation\":"
           "{\"artifactLocation\":{\"uri\":\"sid/GEOS.txt\"},\"region\":{\"startLine\":5}}}],"
           "\"properties\":{\"airportKey\":\"GEOS\",\"hint\":\"a minus sign too many on "
           "the latitude?\"}}",
       }) {
    // The line break and indent in front tie each match to the start of a line, so every result
    // must begin its own line.
    EXPECT_NE(sarif.find("\n        " + result), std::string::npos) << result;
  }
  EXPECT_TRUE(sarif.ends_with(
      "      ],\n      \"properties\": {\"passes\": [{\"pass\":\"SID\",\"files\":2,"
      "\"procedures\":2,\"points\":5,\"warnings\":1},{\"pass\":\"STAR\",\"files\":0,"
      "\"procedures\":0,\"points\":0,\"warnings\":1}]}\n    }\n  ]\n}\n"))
      << sarif;
}

// A URI names the file as the system names it, in UTF-8 (RFC 3986 2.5):
// sid\K\xC95E.txt is KÉ5E.txt in code page 1252 and KЙ5E.txt in 1251; where
// names are bytes and no code page, it is those bytes.
TEST(CheckFormTest, SarifUrisSpellNamesInUtf8AsTheSystemReadsThem) {
  const struct {
    const char* c9;
    const char* uri;
  } cases[] = {
      {"\u00C9", "sid/K%C3%895E.txt"},  // 1252
      {"\u0419", "sid/K%D0%995E.txt"},  // 1251
      {nullptr, "sid/K%C95E.txt"},
  };
  for (const auto& c : cases) {
    auto memory = std::make_unique<MemoryPlatform>();
    // The literal is split because a hex escape takes in every hex digit after it: unsplit, 5E
    // would be read as part of \xC9.
    memory->AddFile(
        "sid\\K\xC9"
        "5E.txt",
        kProcedure);
    std::unique_ptr<Platform> platform = std::move(memory);
    // A null c9 leaves the memory platform unwrapped, so the name's byte C9 goes into the URI as
    // it is.
    if (c.c9 != nullptr) {
      platform = std::make_unique<CodePagePlatform>(std::move(platform), '\xC9', c.c9);
    }
    std::ostringstream out;
    CheckSources(*platform, out, CheckFormat::kSarif);
    EXPECT_NE(out.str().find("\"uri\":\"" + std::string(c.uri) + "\""), std::string::npos)
        << c.uri << "\n"
        << out.str().substr(out.str().find("\"results\""));
  }
}

// The exit status is the text report's in every format; an unknown key
// writes nothing but its message, and a tree without findings gives a log
// with no result.
TEST(CheckFormTest, EveryFormatEndsAsTheTextReportDoes) {
  MemoryPlatform platform;
  AddTree(platform);
  MemoryPlatform clean;
  for (const CheckFormat format : {CheckFormat::kText, CheckFormat::kJson, CheckFormat::kSarif}) {
    SCOPED_TRACE(static_cast<int>(format));
    EXPECT_EQ(Check(platform, format).status, kExitFailure);
    // Keys match under ASCII case folding. GEOS fails by its own point-astray warning, while the
    // next key succeeds because an info finding is no warning and those of other airports do not
    // count.
    EXPECT_EQ(Check(platform, format, "geos").status, kExitFailure);
    EXPECT_EQ(Check(platform, format, "e\x1b[1").status, kExitSuccess);
    // Even SARIF, which has an opening to write, must leave the output empty here.
    const Output unknown = Check(platform, format, "QQQQ");
    EXPECT_EQ(unknown.status, kExitFailure);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "no source file has the airport key \"QQQQ\"\n");
    EXPECT_EQ(Check(clean, format).status, kExitSuccess);
  }
  EXPECT_NE(Check(clean, CheckFormat::kSarif).out.find("\"results\": [],"), std::string::npos);
  // The summary object is written even when there are no findings, with both passes at zero.
  EXPECT_EQ(Check(clean, CheckFormat::kJson).out,
            "{\"type\":\"summary\",\"passes\":[{\"pass\":\"SID\",\"files\":0,\"procedures\":0,"
            "\"points\":0,\"warnings\":0},{\"pass\":\"STAR\",\"files\":0,\"procedures\":0,"
            "\"points\":0,\"warnings\":0}]}\n");
}

TEST(CheckFormTest, RuleIdsAreKebabCaseAndUnique) {
  std::set<std::string_view> ids;
  for (const RuleText& rule : AllRules()) {
    // regex_match has to cover the whole id, so capitals, underscores and leading, trailing or
    // doubled hyphens fail.
    EXPECT_TRUE(std::regex_match(std::string(rule.id), std::regex("[a-z0-9]+(-[a-z0-9]+)*")))
        << rule.id;
    EXPECT_TRUE(ids.insert(rule.id).second) << rule.id;
  }
  EXPECT_EQ(RuleOf(CheckRule::kFileSummary).id, "file-summary");
  // Ids are unique and indexes start at 0, so this holds only while file-summary is the last rule;
  // one added behind it breaks the test.
  EXPECT_EQ(ids.size(), RuleIndex(CheckRule::kFileSummary) + 1);
}

TEST(CheckFormTest, FormatsAreNamedInLowerCaseOnly) {
  EXPECT_EQ(CheckFormatNamed("text"), CheckFormat::kText);
  EXPECT_EQ(CheckFormatNamed("json"), CheckFormat::kJson);
  EXPECT_EQ(CheckFormatNamed("sarif"), CheckFormat::kSarif);
  // The name must match exactly: "jsonl" and "sarif " would slip through a comparison of prefixes.
  for (const std::string_view bad : {"", "JSON", "xml", "jsonl", "sarif "}) {
    EXPECT_FALSE(CheckFormatNamed(bad)) << bad;
  }
}

}  // namespace
}  // namespace sidstar
