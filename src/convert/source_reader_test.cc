/*
 * Checks SourceReader against in-memory files, so that block boundaries, line breaks and byte 26
 * can be put at chosen offsets and calls can be made to fail. Small helpers open a reader and
 * collect its lines, which table tests compare with written-out results. The counting and walking
 * tests have no such table: they open one reader twice and hold the faster path to what plain
 * ReadLine finds.
 */
#include "convert/source_reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "convert/line_format.h"
#include "convert/marked_fields.h"
#include "testing/error_testing.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

Lines ReadAllLines(SourceReader& reader) {
  // The lines are copied into strings at once, because a view from ReadLine is valid only until
  // the next call on the reader, and the loop's AtEnd is already such a call.
  Lines lines;
  while (!reader.AtEnd()) lines.emplace_back(reader.ReadLine());
  return lines;
}

Lines LinesOf(const std::string& content) {
  MemoryPlatform platform;
  platform.AddFile("sid\\A.txt", content);
  SourceReader reader(platform, "sid\\A.txt");
  reader.Open();
  return ReadAllLines(reader);
}

TEST(SourceReaderTest, SplitsLinesByTheLineRules) {
  // The line feed becomes the first byte of the next block, so the reader must fetch that block
  // before it can tell that the feed belongs to the break and that B starts the line.
  const std::string split_break = std::string(127, 'a') + "\r\nB";  // CR ends block one
  // The literal with a zero byte needs the s suffix, since a plain literal would end at that byte
  // when converted. "A\x1a" is split before "B" because B is a hex digit and would be read into
  // the escape.
  const struct {
    std::string content;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"\x1a"
       "P|A|",
       {}},
      {"\r\n", {""}},
      {"A\r\nB", {"A", "B"}},
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\rB\r", {"A", "B"}},
      {"A\nB\nC", {"A\nB\nC"}},
      {"A\r\r\nB", {"A", "", "B"}},
      {"A\r\n\nB", {"A", "\nB"}},
      {"A\x1a"
       "B\r\nC",
       {"A"}},
      {"A\r\x1a\r\nC", {"A"}},
      {"A\r\n\x1a", {"A"}},
      {"\0\t \r\n"s, {"\0\t "s}},
      {"\xef\xbb\xbfP|X|", {"\xef\xbb\xbfP|X|"}},
      {split_break, {std::string(127, 'a'), "B"}},
      {std::string(100, 'a') + "\nB", {std::string(100, 'a') + "\nB"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LinesOf(c.content), c.lines) << testing::PrintToString(c.content);
  }
}

TEST(SourceReaderTest, KeepsABoundedPrefixOfLongLinesAndGoesOnAfterThem) {
  MemoryPlatform platform;
  const std::string long_line = "P" + std::string(5000, 'x');
  platform.AddFile("a", long_line + "\r\nS|next|");
  SourceReader reader(platform, "a");
  reader.Open();
  // The line has 5001 bytes: the view holds the first 128, while LastLineLength still reports 5001
  // and the skipped bytes do not leak into the next line.
  EXPECT_EQ(reader.ReadLine(), long_line.substr(0, kLinePrefixLimit));
  EXPECT_EQ(reader.LastLineLength(), long_line.size());
  EXPECT_EQ(reader.ReadLine(), "S|next|");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.ReadLine(), "");
}

TEST(SourceReaderTest, ReadsInBlocksAndRestartsOnReopen) {
  MemoryPlatform platform;
  std::string content;
  for (int i = 0; i < 30; ++i) content += "P|PROC|24|\r\nS|POINT|55972778|037414722|\r\n";
  platform.AddFile("sid\\A.txt", content);
  SourceReader reader(platform, "sid\\A.txt");
  reader.Open();
  EXPECT_EQ(CountHeaderLines(reader), 30u);
  // Open releases the handle still held, which is the first of the two closes counted below; the
  // second is the explicit Close.
  reader.Open();  // no Close in between
  EXPECT_EQ(ReadAllLines(reader).size(), 60u);
  reader.Close();
  size_t opens = 0, closes = 0, bytes = 0;
  for (const Call& call : platform.Calls()) {
    if (call.operation == Operation::kOpenForReading) ++opens;
    if (call.operation == Operation::kClose) ++closes;
    if (call.operation == Operation::kRead) {
      EXPECT_EQ(call.size, kBlockSize);
      bytes += call.size;
    }
  }
  EXPECT_EQ(opens, 2u);
  EXPECT_EQ(closes, 2u);
  EXPECT_EQ(platform.OpenHandles(), 0);
}

TEST(SourceReaderTest, CountsOnlyUpperCaseP) {
  MemoryPlatform platform;
  platform.AddFile("a", "P\rp|x|\rPX\r\xef\xbb\xbfP\rS|P|\r P\rP");
  SourceReader reader(platform, "a");
  reader.Open();
  // The lines P, PX and the last P count; a small p, a P behind a byte order mark or a space, and
  // one inside a line do not.
  EXPECT_EQ(CountHeaderLines(reader), 3u);
  EXPECT_TRUE(reader.AtEnd());
}

// Counting looks only around each "P", so it is checked against reading
// every line, with line breaks, byte 26 and high bytes on every side of a
// block boundary.
TEST(SourceReaderTest, CountsTheHeaderLinesThatReadingFinds) {
  const std::string snippets[] = {
      "P\rP\r\nP\n\rP\nP\r\r\nP\x1aP\rP",
      "\nP\r\n\nP\r\rP",
      "\xff\rP\xffP\x0dP|x|\r\n",
      "P\rP\rP\r\n",
      "\x1a\rP",
  };
  const char fillers[] = {'x', '\r', '\n', 'P'};
  for (const std::string& snippet : snippets) {
    for (const char filler : fillers) {
      // Up to two blocks and two bytes of filler move each snippet over the first two block
      // boundaries byte by byte. Carriage returns as filler put a line start right before the
      // snippet, while the other fillers make its first bytes the rest of a longer line.
      for (size_t length = 0; length <= 2 * kBlockSize + 2; ++length) {
        MemoryPlatform platform;
        platform.AddFile("a", std::string(length, filler) + snippet);
        SourceReader reader(platform, "a");
        reader.Open();
        uint64_t expected = 0;
        while (!reader.AtEnd()) expected += KindOfLine(reader.ReadLine()) == LineKind::kHeader;
        reader.Open();
        ASSERT_EQ(CountHeaderLines(reader), expected) << length << " x " << int{filler};
        EXPECT_TRUE(reader.AtEnd());
      }
    }
  }
}

// Separators are marked per block, so each line's marks are checked against
// its own bytes wherever it lies: inside a block, across a boundary, longer
// than the prefix kept.
TEST(SourceReaderTest, MarksTheSeparatorsOfEachLineWhereverItLies) {
  const std::string lines = "S|a|b|c\r\n|\r||\rP|" + std::string(150, '|') + "\r\nS|x|\r\n";
  for (size_t length = 0; length <= kBlockSize + 2; ++length) {
    MemoryPlatform platform;
    platform.AddFile("a", std::string(length, '|') + "\r\n" + lines);
    SourceReader reader(platform, "a");
    reader.Open();
    while (!reader.AtEnd()) {
      const std::string_view line = reader.ReadLine();
      const SeparatorMarks separators = reader.SeparatorsOfLastLine();
      for (size_t at = 0; at < line.size(); ++at) {
        // For a line handed out in place the marks are block offsets and start is its position
        // there; for a gathered line start is 0. Of the 152-byte line only the 128 bytes kept are
        // checked.
        ASSERT_EQ(separators.marks.Has(separators.start + at), line[at] == '|')
            << length << " at " << at;
      }
    }
  }
}

// Walking the lines inside each block gives the same lines, with the same
// separator marks, as reading them one by one: lines of every length up to
// past a word of marks, both line breaks, and a byte 26 at the end.
TEST(SourceReaderTest, WalksTheLinesWithinBlocksAsReadLineReturnsThem) {
  std::string content;
  for (size_t length = 0; length < 140; length += 3) {
    content += std::string(length, 'x') + (length % 2 == 0 ? "|\r\n" : "\r");
  }
  // The second tail leaves a last line without a break, ended by the byte 26; the "P|" after it
  // must not turn up.
  for (const std::string& tail : {std::string(), std::string("|S|\x1aP|")}) {
    MemoryPlatform platform;
    platform.AddFile("a", content + tail);
    SourceReader reader(platform, "a");
    reader.Open();
    const Lines expected = ReadAllLines(reader);
    reader.Open();
    Lines walked;
    const auto take = [&](std::string_view line, SeparatorMarks separators) {
      for (size_t at = 0; at < line.size(); ++at) {
        ASSERT_EQ(separators.marks.Has(separators.start + at), line[at] == '|');
      }
      walked.emplace_back(line);
    };
    while (!reader.AtEnd()) {
      reader.ReadLinesWithinBlock(take);
      // The walk may have consumed the last line; a ReadLine here would then add an empty one that
      // ReadAllLines never saw.
      if (reader.AtEnd()) break;
      const std::string_view line = reader.ReadLine();
      take(line, reader.SeparatorsOfLastLine());
    }
    EXPECT_EQ(walked, expected);
  }
}

TEST(SourceReaderTest, RaisesTheErrorsOfItsCalls) {
  MemoryPlatform platform;
  platform.AddFile("sid\\A.txt", "P|A|\r\n");
  platform.AddFolder("sid\\dir.txt");
  SourceReader closed(platform, "sid\\A.txt");
  EXPECT_EQ(ErrorOf([&] { closed.AtEnd(); }), 104);
  EXPECT_EQ(ErrorOf([&] { closed.ReadLine(); }), 104);
  EXPECT_EQ(ErrorOf([&] { closed.Close(); }), 103);
  const std::pair<const char*, int32_t> opens[] = {
      {"sid\\B.txt", 2}, {"nowhere\\A.txt", 3}, {"sid\\dir.txt", 5}};
  for (const auto& [path, number] : opens) {
    SourceReader reader(platform, path);
    EXPECT_EQ(ErrorOf([&] { reader.Open(); }), number) << path;
    EXPECT_EQ(ErrorOf([&] { reader.ReadLine(); }), 104) << "closed after a failed open";
  }
  // Open itself reads nothing, so the failing first read shows only when AtEnd needs a block.
  platform.FailOperation(Operation::kRead, 1, 1117);
  SourceReader reader(platform, "sid\\A.txt");
  reader.Open();
  EXPECT_EQ(ErrorOf([&] { reader.AtEnd(); }), 1117);
}

TEST(SourceReaderTest, ReopenReportsAFailedReleaseUnlessTheOpenFailsToo) {
  MemoryPlatform platform;
  platform.AddFile("a", "P\r");
  platform.FailOperation(Operation::kClose, 1, 6);
  SourceReader reader(platform, "a");
  reader.Open();
  // The release fails but the new open succeeds; the reader then drops the new file too and raises
  // 6, leaving no handle.
  EXPECT_EQ(ErrorOf([&] { reader.Open(); }), 6);
  EXPECT_EQ(platform.OpenHandles(), 0);

  // Calls are counted over the platform's whole life: two opens have happened, the plain Open
  // below is the third, and the reopen makes the fourth, which fails along with the second close.
  // The open's error wins.
  platform.FailOperation(Operation::kClose, 2, 6);
  platform.FailOperation(Operation::kOpenForReading, 4, 32);
  reader.Open();
  EXPECT_EQ(ErrorOf([&] { reader.Open(); }), 32);
  EXPECT_EQ(platform.OpenHandles(), 0);
}

}  // namespace
}  // namespace sidstar
