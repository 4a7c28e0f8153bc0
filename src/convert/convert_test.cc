#include "convert/convert.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/errors.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

constexpr const char* kRegion = "sid_star\\XAV_sid_star_AB.dat";

// Joins lines with the region file's line end after each.
std::string Crlf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string Convert(const ProcedureKind& kind, const std::string& source) {
  MemoryPlatform platform;
  platform.AddFolder("Sid_Star");
  platform.AddFile("sid\\ABCD.txt", source);
  ConvertSourceFile(platform, kind, "sid\\ABCD.txt", "ABCD", kRegion);
  EXPECT_EQ(platform.OpenHandles(), 0);
  return platform.FileContent(kRegion).value_or("<no region file>");
}

const std::string kWorkedExample =
    "P|ABC1A|24|x\r\nS|ALPHA|55972778|037414722|\r\nS| |0|0|\r\n"
    "S|BRAVO|55123456|037654321|\r\nP|ABC1B|06|\r\nS|CHARL|5598|03741|\r\n";

TEST(ConvertSourceFileTest, WorkedExampleAsSid) {
  EXPECT_EQ(Convert(kSidKind, kWorkedExample),
            Crlf({"[ABCD_SIDS]", "Count=2", "[ABCD_SID_000]", "Id=ABC1A", "RNW=24",
                  "Point00=Name=[ALPHA] Lat=[55.972778] Lon=[037.414722]",
                  "Point01=Name=[BRAVO] Lat=[55.123456] Lon=[037.654321]", "[ABCD_SID_001]",
                  "Id=ABC1B", "RNW=06", "Point00=Name=[CHARL] Lat=[.5598] Lon=[.03741]"}));
}

TEST(ConvertSourceFileTest, WorkedExampleAsStarHoldsTheRunwayUntilAfterThePoints) {
  EXPECT_EQ(
      Convert(kStarKind, kWorkedExample),
      Crlf({"[ABCD_STARS]", "Count=2", "[ABCD_STAR_000]", "Id=ABC1A",
            "Point00=Name=[ALPHA] Lat=[55.972778] Lon=[037.414722]",
            "Point01=Name=[BRAVO] Lat=[55.123456] Lon=[037.654321]", "RNW=24", "[ABCD_STAR_001]",
            "Id=ABC1B", "Point00=Name=[CHARL] Lat=[.5598] Lon=[.03741]", "RNW=06"}));
}

TEST(ConvertSourceFileTest, CutsFieldsByTheCuttingRules) {
  const std::string long_id(120, 'I');
  const struct {
    std::string source;
    std::vector<std::string> body;  // lines after the block header and count line
  } cases[] = {
      // A header of just P, a header without separators.
      {"P", {"[ABCD_SID_000]", "Id=", "RNW="}},
      {"PxABC", {"[ABCD_SID_000]", "Id=", "RNW="}},
      // A missing separator empties the field and leaves the remainder whole.
      {"P|ID-ONLY", {"[ABCD_SID_000]", "Id=", "RNW="}},
      {"P|ID|RWY", {"[ABCD_SID_000]", "Id=ID", "RNW="}},
      {"P|ID|RWY|more|fields|", {"[ABCD_SID_000]", "Id=ID", "RNW=RWY"}},
      // The second character is never looked at; blanks are kept.
      {"P? A |B |", {"[ABCD_SID_000]", "Id= A ", "RNW=B "}},
      // Only 100 bytes after the first two count: a separator beyond is missing.
      {"P|" + long_id + "|24|", {"[ABCD_SID_000]", "Id=", "RNW="}},
      {"P|" + std::string(99, 'I') + "|24|",
       {"[ABCD_SID_000]", "Id=" + std::string(99, 'I'), "RNW="}},
      // Points: one blank is dropped without a number, two blanks are kept.
      {"P|A|1|\rS| |1234567|1234567|\rS|  |1234567|1234567|\rS||||",
       {"[ABCD_SID_000]", "Id=A", "RNW=1", "Point00=Name=[  ] Lat=[1.234567] Lon=[1.234567]",
        "Point01=Name=[] Lat=[.] Lon=[.]"}},
      // Missing separators in a point line: later fields cut from the same remainder.
      {"P|A|1|\rS|NAME|55972778",
       {"[ABCD_SID_000]", "Id=A", "RNW=1", "Point00=Name=[NAME] Lat=[.] Lon=[.]"}},
      {"P|A|1|\rS|NAME", {"[ABCD_SID_000]", "Id=A", "RNW=1", "Point00=Name=[] Lat=[.] Lon=[.]"}},
      {"P|A|1|\rS|N|-1234567|-123456|",
       {"[ABCD_SID_000]", "Id=A", "RNW=1", "Point00=Name=[N] Lat=[-1.234567] Lon=[-.123456]"}},
      {"P|A|1|\rS|N|0|123456789|",
       {"[ABCD_SID_000]", "Id=A", "RNW=1", "Point00=Name=[N] Lat=[.0] Lon=[123.456789]"}},
      // Values are written as they stand, brackets and equals signs included.
      {"P|[x]=|a=b|\rS|]=[|ab|c|",
       {"[ABCD_SID_000]", "Id=[x]=", "RNW=a=b", "Point00=Name=[]=[] Lat=[.ab] Lon=[.c]"}},
      // Lower-case letters, a BOM and lines before the first header carry nothing.
      {"S|EARLY|1|2|\rnoise\rP|A|1|\rs|low|1|2|\rp|B|2|\r\rS|OK|1|2|",
       {"[ABCD_SID_000]", "Id=A", "RNW=1", "Point00=Name=[OK] Lat=[.1] Lon=[.2]"}},
  };
  for (const auto& c : cases) {
    std::string expected = Crlf({"[ABCD_SIDS]", "Count=1"});
    for (const std::string& line : c.body) expected += line + "\r\n";
    EXPECT_EQ(Convert(kSidKind, c.source), expected) << testing::PrintToString(c.source);
  }
}

TEST(ConvertSourceFileTest, SourceWithoutHeadersAddsNothingButCreatesTheRegionFile) {
  for (const char* source : {"",
                             "\x1a"
                             "P|A|1|",
                             "S|A|1|2|\r\n", "\xef\xbb\xbfP|A|1|", "p|a|1|"}) {
    EXPECT_EQ(Convert(kSidKind, source), "") << testing::PrintToString(std::string(source));
  }
}

TEST(ConvertSourceFileTest, StarProcedureWithoutPointsPutsRunwayAfterId) {
  EXPECT_EQ(Convert(kStarKind, "P|A|06|\r\nP|B|24|\r\nS|X|1|2|"),
            Crlf({"[ABCD_STARS]", "Count=2", "[ABCD_STAR_000]", "Id=A", "RNW=06", "[ABCD_STAR_001]",
                  "Id=B", "Point00=Name=[X] Lat=[.1] Lon=[.2]", "RNW=24"}));
}

TEST(ConvertSourceFileTest, NumbersPastThreeAndTwoDigitsWidenAndNeverWrap) {
  std::string source = "P|FIRST|1|\r\n";
  for (int i = 0; i < 101; ++i) source += "S|P" + std::to_string(i) + "|1|2|\r\n";
  for (int i = 1; i < 70000; ++i) source += i < 2000 ? "P|I|R|\r" : "P\r";
  const std::string output = Convert(kSidKind, source);
  EXPECT_EQ(output.rfind("[ABCD_SIDS]\r\nCount=70000\r\n[ABCD_SID_000]\r\n", 0), 0u);
  EXPECT_NE(output.find("\r\nPoint99=Name=[P99] Lat=[.1] Lon=[.2]\r\n"), std::string::npos);
  EXPECT_NE(output.find("\r\nPoint100=Name=[P100] Lat=[.1] Lon=[.2]\r\n[ABCD_SID_001]\r\n"),
            std::string::npos);
  EXPECT_NE(output.find("\r\n[ABCD_SID_099]\r\n"), std::string::npos);
  EXPECT_NE(output.find("\r\n[ABCD_SID_999]\r\nId=I\r\nRNW=R\r\n[ABCD_SID_1000]\r\nId=I\r\n"),
            std::string::npos);
  const std::string tail = "[ABCD_SID_69999]\r\nId=\r\nRNW=\r\n";
  EXPECT_EQ(output.substr(output.size() - tail.size()), tail);
}

TEST(ConvertSourceFileTest, TwoFilesOfOneRegionAppendBlocksWithOwnNumbering) {
  MemoryPlatform platform;
  platform.AddFolder("Sid_Star");
  platform.AddFile("sid\\ABCD.txt", "P|ONE|1|\r\n");
  platform.AddFile("star\\abcd.txt", "P|TWO|2|\r\n");
  ConvertSourceFile(platform, kSidKind, "sid\\ABCD.txt", "ABCD", kRegion);
  ConvertSourceFile(platform, kStarKind, "star\\abcd.txt", "abcd", "sid_star\\XAV_sid_star_ab.dat");
  EXPECT_EQ(platform.Tree(), (std::vector<std::string>{"sid\\", "sid\\ABCD.txt", "Sid_Star\\",
                                                       "Sid_Star\\XAV_sid_star_AB.dat", "star\\",
                                                       "star\\abcd.txt"}));
  EXPECT_EQ(platform.FileContent(kRegion),
            Crlf({"[ABCD_SIDS]", "Count=1", "[ABCD_SID_000]", "Id=ONE", "RNW=1", "[abcd_STARS]",
                  "Count=1", "[abcd_STAR_000]", "Id=TWO", "RNW=2"}));
}

TEST(ConvertSourceFileTest, FailureLeavesOnlyWholeEarlierBlocks) {
  std::string big;
  for (int i = 0; i < 20; ++i) big += "P|PROC|24|\r\nS|POINT|55972778|037414722|\r\n";
  for (const Operation operation : {Operation::kRead, Operation::kWrite, Operation::kClose}) {
    MemoryPlatform platform;
    platform.AddFolder("Sid_Star");
    platform.AddFile(kRegion, "[ABXY_SIDS]\r\nCount=0\r\n");
    platform.AddFile("sid\\ABCD.txt", big);
    // Late enough to strike while the region file is open: the second
    // close is the region file's.
    const uint64_t nth = operation == Operation::kRead    ? 12
                         : operation == Operation::kClose ? 2
                                                          : 3;
    platform.FailOperation(operation, nth, 112);
    try {
      ConvertSourceFile(platform, kSidKind, "sid\\ABCD.txt", "ABCD", kRegion);
      ADD_FAILURE() << OperationName(operation) << " did not fail";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.Number(), 112);
    }
    EXPECT_EQ(platform.FileContent(kRegion), "[ABXY_SIDS]\r\nCount=0\r\n")
        << OperationName(operation);
  }
}

// Between the count pass and the conversion another program puts a file of
// a different count in the source's place.
TEST(ConvertSourceFileTest, SourceReplacedBetweenTheReadsIsConvertedAsFirstRead) {
  MemoryPlatform platform;
  platform.AddFolder("Sid_Star");
  platform.AddFile("sid\\ABCD.txt", "P|OLD|1|\r\n");
  platform.BeforeCall(Operation::kRewind, 1,
                      [&] { platform.ReplaceFile("sid\\ABCD.txt", "P|NEW|1|\r\nP|NEW2|2|\r\n"); });
  ConvertSourceFile(platform, kSidKind, "sid\\ABCD.txt", "ABCD", kRegion);
  EXPECT_EQ(platform.FileContent(kRegion),
            Crlf({"[ABCD_SIDS]", "Count=1", "[ABCD_SID_000]", "Id=OLD", "RNW=1"}));
  EXPECT_EQ(platform.OpenHandles(), 0);
}

// Changed in place, the file shows the conversion other procedures than the
// count pass counted: the block would lie, so the source fails and its
// region file keeps only what it held before, or goes when it was new.
TEST(ConvertSourceFileTest, SourceChangedInPlaceBetweenTheReadsFails) {
  const struct {
    const char* changed_to;
    std::optional<std::string> region_before;
  } cases[] = {
      {"P|NEW|1|\r\nP|NEW2|2|\r\n", std::nullopt},
      {"", std::nullopt},
      {"P|NEW|1|\r\nP|NEW2|2|\r\n", "[ABXY_SIDS]\r\nCount=0\r\n"},
  };
  for (const auto& c : cases) {
    MemoryPlatform platform;
    platform.AddFolder("Sid_Star");
    if (c.region_before) platform.AddFile(kRegion, *c.region_before);
    platform.AddFile("sid\\ABCD.txt", "P|OLD|1|\r\n");
    platform.BeforeCall(Operation::kRewind, 1,
                        [&] { platform.AddFile("sid\\ABCD.txt", c.changed_to); });
    try {
      ConvertSourceFile(platform, kSidKind, "sid\\ABCD.txt", "ABCD", kRegion);
      ADD_FAILURE() << "a changed count passed";
    } catch (const Exception& failure) {
      EXPECT_EQ(failure.Message(), "sid\\ABCD.txt changed while it was read");
    }
    EXPECT_EQ(platform.FileContent(kRegion), c.region_before);
    EXPECT_EQ(platform.OpenHandles(), 0);
  }
}

}  // namespace
}  // namespace sidstar
