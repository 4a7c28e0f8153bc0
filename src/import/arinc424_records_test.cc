// How an ARINC 424 file is cut into records and which records refuse it,
// read through a file in memory and through one that never ends.
#include "import/arinc424_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "testing/memory_tree.h"

namespace sidstar {
namespace {

// Two valid records of different letters, so that a record lost, doubled or swapped shows in a
// comparison.
const std::string kA(132, 'A');
const std::string kB(132, 'B');

// What one reading of a whole file gave: the records before it stopped, and the problem, which is
// empty when it stopped at the end of the file.
struct Cut {
  std::vector<std::string> records;
  std::string problem;
};

// Reads `content` from a file in memory until Next returns false, and only then asks for the
// problem. A fault late in the content therefore still leaves the records before it in the result.
Cut CutInto(const std::string& content) {
  MemoryTree tree;
  tree.AddFile("f", content);
  std::unique_ptr<File> file = tree.OpenForReading("f");
  Arinc424Records records(*file);
  Cut cut;
  std::string_view record;
  while (records.Next(record)) {
    // The view is valid only until the next call of Next, so its bytes are copied here.
    cut.records.emplace_back(record);
    // Each record is one line, so the nth record given must be at line n.
    EXPECT_EQ(records.Line(), cut.records.size());
  }
  cut.problem = records.Problem();
  return cut;
}

// One file content with the records it must give before any fault, and the exact problem; `what`
// names the case when an expectation fails.
struct RecordsCase {
  const char* what;
  std::string content;
  std::vector<std::string> records;
  std::string problem;
};

TEST(Arinc424RecordsTest, CutsAtLineFeedsAndRefusesWhatIsNoRecord) {
  // The mark takes the place of three letters in its case, which keeps that record at 132 bytes:
  // its length cannot be what refuses it.
  const std::string bom = "\xEF\xBB\xBF";
  // The NUL is added as std::string(1, '\0') because a plain literal turned into a string would
  // end at it.
  const RecordsCase cases[] = {
      {"records end at a line feed", kA + "\n" + kB + "\n", {kA, kB}, ""},
      {"one carriage return before the line feed is dropped",
       kA + "\r\n" + kB + "\r\n",
       {kA, kB},
       ""},
      {"a last record without a line end counts", kA + "\n" + kB, {kA, kB}, ""},
      {"an empty file holds no record", "", {}, ""},
      {"an empty piece in the middle is a record too short",
       kA + "\n\n" + kB + "\n",
       {kA},
       "2: the record is 0 characters long; ARINC 424 records are 132"},
      {"131 characters",
       kA + "\n" + kB.substr(1) + "\n",
       {kA},
       "2: the record is 131 characters long; ARINC 424 records are 132"},
      {"133 characters",
       kA + "B\n",
       {},
       "1: the record is longer than 132 characters; ARINC 424 records are 132"},
      {"two carriage returns before the line feed",
       kA + "\r\r\n",
       {},
       "1: a carriage return at column 133 that no line feed follows (records end at a line "
       "feed)"},
      {"a file of carriage returns only",
       kA + "\r" + kB + "\r",
       {},
       "1: a carriage return at column 133 that no line feed follows (records end at a line "
       "feed)"},
      {"a last record ending in a carriage return alone",
       kA + "\n" + kB + "\r",
       {kA},
       "2: a carriage return at column 133 that no line feed follows (records end at a line "
       "feed)"},
      {"a UTF-8 byte order mark",
       bom + kA.substr(3) + "\n",
       {},
       "1: the record begins with a UTF-8 byte order mark; records hold printable ASCII only"},
      {"a NUL",
       kA.substr(0, 9) + std::string(1, '\0') + kA.substr(10) + "\n",
       {},
       "1: column 10 holds the byte 0x00, not a printable ASCII character"},
      {"a byte above 126",
       kA + "\n" + kB.substr(0, 131) + "\x7F",
       {kA},
       "2: column 132 holds the byte 0x7F, not a printable ASCII character"},
      {"a tab",
       kA.substr(0, 131) + "\t\n",
       {},
       "1: column 132 holds the byte 0x09, not a printable ASCII character"},
      {"reading stops at the first faulty record",
       kA.substr(1) + "\n" + kA.substr(2) + "\n",
       {},
       "1: the record is 131 characters long; ARINC 424 records are 132"},
  };
  for (const RecordsCase& c : cases) {
    const Cut cut = CutInto(c.content);
    EXPECT_EQ(cut.records, c.records) << c.what;
    EXPECT_EQ(cut.problem, c.problem) << c.what;
  }
}

// Puts each of the 256 byte values into the middle one of three records, so that a refusal must
// keep the record before it and drop the one after it.
TEST(Arinc424RecordsTest, EveryByteOutsidePrintableAsciiAtAnyColumnRefuses) {
  for (int byte = 0; byte < 256; ++byte) {
    // Both ends of the record, and both sides of the offsets 8, 16 and 128, where a check that
    // takes several bytes at a time would pass from one block to the next.
    for (const size_t column : {1, 2, 8, 9, 16, 17, 120, 125, 128, 129, 131, 132}) {
      std::string record = kA;
      record[column - 1] = static_cast<char>(byte);
      const bool printable = byte >= 32 && byte <= 126;
      const Cut cut = CutInto(kB + "\n" + record + "\n" + kB + "\n");
      EXPECT_EQ(cut.problem.empty(), printable) << byte << " at " << column;
      // Line ends are refused as well, though by length: a line feed at column 9 leaves a piece of
      // 8 characters, and a carriage return at column 132 is dropped with the line feed after it,
      // which leaves 131.
      EXPECT_EQ(cut.records.size(), printable ? 3u : 1u) << byte << " at " << column;
    }
  }
}

TEST(Arinc424RecordsTest, RecordsThatChunksCutAreWhole) {
  // Records of 132 and 133 bytes (CR LF) do not divide a 64 KiB chunk, so
  // records and line ends fall across its edges at every offset.
  std::string content;
  std::vector<std::string> expected;
  for (int i = 0; i < 3000; ++i) {
    // The letter repeats after 26 records and the digit after 10, so a record has the same text
    // again only 130 records later: one skipped or given twice near a chunk's edge changes the
    // list.
    std::string record(132, static_cast<char>('A' + i % 26));
    record[0] = static_cast<char>('0' + i % 10);
    // Three records take 134 + 133 + 133 = 400 bytes, so the 3000 make 400,000 bytes, a little
    // over six chunks of 64 KiB.
    content += record + (i % 3 == 0 ? "\r\n" : "\n");
    expected.push_back(record);
  }
  // A wrong refusal fails here too, since reading stops at it and leaves the list short.
  EXPECT_EQ(CutInto(content).records, expected);
}

// A file of `size` bytes of 'A' and no line feed, made as it is read.
class EndlessLine : public File {
 public:
  explicit EndlessLine(uint64_t size) : left_(size) {}
  // Gives as many bytes as asked for while any are left, then 0, which is the end of the file.
  size_t Read(char* buffer, size_t size) override {
    // The minimum is taken in 64 bits and is at most `size`, so the cast back to size_t loses
    // nothing.
    const size_t got = static_cast<size_t>(std::min<uint64_t>(size, left_));
    std::memset(buffer, 'A', got);
    left_ -= got;
    read_ += got;
    return got;
  }
  void Write(const char*, size_t) override {}
  // Gives 0 and not the real size, so nothing can be learned about this file except by reading it.
  uint64_t SeekToEnd() override { return 0; }
  void Truncate(uint64_t) override {}
  void Close() override {}
  void Rewind() override {}
  uint64_t BytesRead() const { return read_; }

 private:
  uint64_t left_;
  uint64_t read_ = 0;
};

TEST(Arinc424RecordsTest, AGigabyteWithoutALineFeedIsRefusedAtLineOneAfterOneChunk) {
  EndlessLine file(uint64_t{1} << 30);
  Arinc424Records records(file);
  std::string_view record;
  EXPECT_FALSE(records.Next(record));
  EXPECT_EQ(records.Problem(),
            "1: the record is longer than 132 characters; ARINC 424 records are 132");
  // The refusal must come from the first chunk, without a search for the line feed through the
  // rest of the gigabyte.
  EXPECT_LE(file.BytesRead(), 64u * 1024);
  // Once a record is refused, a further call must not go on with the bytes after it.
  EXPECT_FALSE(records.Next(record));
}

}  // namespace
}  // namespace sidstar
