/*
 * Runs the byte scan over small made-up files on an in-memory platform and checks the facts it
 * returns. Line counts are compared both with a written number and with a SourceReader walking the
 * same file, so the two cannot drift apart unnoticed. A second test moves one special byte along a
 * long run, to reach every alignment of the scan's eight-byte steps.
 */
#include "check/byte_scan.h"

#include <gtest/gtest.h>

#include "convert/source_reader.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

uint64_t ReaderLineCount(MemoryPlatform& platform, const std::string& path) {
  SourceReader reader(platform, path);
  reader.Open();
  uint64_t lines = 0;
  // AtEnd is asked before each read, so empty data counts no line.
  for (; !reader.AtEnd(); reader.ReadLine()) ++lines;
  reader.Close();
  return lines;
}

TEST(ScanBytesTest, NumbersLinesAsTheReaderDoesAndFindsWhatLinesHide) {
  const std::string split_break = std::string(127, 'a') + "\r\n" + std::string(10, 'b') + "\n";
  const struct {
    std::string content;
    uint64_t lines;
    bool byte_order_mark;
    uint64_t lone_line_feeds;
    uint64_t first_lone_line_feed_line;
    uint64_t end_marker_line;  // 0: no byte 26
    uint64_t bytes_after_end_marker;
  } cases[] = {
      {"", 0, false, 0, 0, 0, 0},
      {"\x1a"
       "abc",
       0, false, 0, 0, 1, 3},
      {"A", 1, false, 0, 0, 0, 0},
      {"A\r", 1, false, 0, 0, 0, 0},
      {"A\r\nB", 2, false, 0, 0, 0, 0},
      {"A\r\r\n", 2, false, 0, 0, 0, 0},
      {"A\nB\nC\n", 1, false, 3, 1, 0, 0},
      {"A\r\n\nB\r\n\n", 3, false, 2, 2, 0, 0},
      {"A\r\n\x1a\n\n", 1, false, 0, 0, 2, 2},
      {"A\x1a", 1, false, 0, 0, 1, 0},
      {"\xEF\xBB\xBFP|A|1|\r\n", 1, true, 0, 0, 0, 0},
      {"\xEF\xBB\x1a\xBF", 1, false, 0, 0, 1, 1},
      {"\xEF\xBB", 1, false, 0, 0, 0, 0},
      // The carriage return ends one 128-byte block, its line feed starts the next.
      {split_break, 2, false, 1, 2, 0, 0},
  };
  for (const auto& c : cases) {
    MemoryPlatform platform;
    platform.AddFile("sid\\ABCD.txt", c.content);
    const ByteFacts facts = ScanBytes(platform, "sid\\ABCD.txt");
    EXPECT_EQ(facts.lines, c.lines) << c.content;
    EXPECT_EQ(facts.lines, ReaderLineCount(platform, "sid\\ABCD.txt")) << c.content;
    EXPECT_EQ(facts.byte_order_mark, c.byte_order_mark) << c.content;
    EXPECT_EQ(facts.lone_line_feeds, c.lone_line_feeds) << c.content;
    EXPECT_EQ(facts.first_lone_line_feed_line, c.first_lone_line_feed_line) << c.content;
    EXPECT_EQ(facts.end_marker, c.end_marker_line != 0) << c.content;
    EXPECT_EQ(facts.end_marker_line, c.end_marker_line) << c.content;
    EXPECT_EQ(facts.bytes_after_end_marker, c.bytes_after_end_marker) << c.content;
    // The overload taking a path must close the file it opened.
    EXPECT_EQ(platform.OpenHandles(), 0);
  }
}

// Runs of ordinary bytes are passed over eight at a time: a line feed,
// carriage return or byte 26 at any place of a long run, within a word or a
// block or across either, is still seen.
TEST(ScanBytesTest, SeesASpecialByteAtAnyPlaceOfALongRun) {
  // `at` is the special byte's offset. It starts at 3 because the byte order mark fills the first
  // three bytes, and runs past 128 to cross a block border.
  for (size_t at = 3; at < 140; ++at) {
    const std::string before = "\xEF\xBB\xBF" + std::string(at - 3, 'a');
    const std::string after(20, 'b');
    MemoryPlatform platform;
    platform.AddFile("sid\\LF.txt", before + "\n" + after);
    platform.AddFile("sid\\CR.txt", before + "\r" + after);
    platform.AddFile("sid\\END.txt", before + "\x1a" + after);
    const ByteFacts lone_line_feed = ScanBytes(platform, "sid\\LF.txt");
    EXPECT_EQ(lone_line_feed.lines, 1u) << at;
    EXPECT_EQ(lone_line_feed.lone_line_feeds, 1u) << at;
    EXPECT_EQ(lone_line_feed.first_lone_line_feed_line, 1u) << at;
    // A carriage return breaks the line and the "b" run starts a second; the lone line feed above
    // breaks none.
    EXPECT_EQ(ScanBytes(platform, "sid\\CR.txt").lines, 2u) << at;
    const ByteFacts end = ScanBytes(platform, "sid\\END.txt");
    EXPECT_EQ(end.end_marker_line, 1u) << at;
    // All of `after`, which the scan counts but does not examine.
    EXPECT_EQ(end.bytes_after_end_marker, 20u) << at;
    EXPECT_EQ(end.lines, 1u) << at;
    EXPECT_TRUE(end.byte_order_mark) << at;
  }
}

}  // namespace
}  // namespace sidstar
