#include "check/byte_scan.h"

#include <memory>
#include <string_view>

#include "convert/block_size.h"
#include "convert/source_reader.h"

namespace sidstar {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Follows the reader's line rules byte by byte: a carriage return, with the
// line feed right after it, is a line break; a line break at the very end of
// the data starts no further line.
class ByteScanner {
 public:
  void Feed(const char* data, size_t size) {
    size_t i = 0;
    while (i < size && !facts_.end_marker) {
      // Once the head is taken, a run of bytes that break no line and end
      // nothing tells only that a line has begun: passed over whole.
      if (head_.size() == kByteOrderMark.size() && !Special(data[i])) {
        while (++i < size && !Special(data[i])) {
        }
        in_line_ = true;
        after_carriage_return_ = false;
        continue;
      }
      Take(data[i++]);
    }
    facts_.bytes_after_end_marker += size - i;
  }

  ByteFacts Finish() {
    facts_.byte_order_mark = head_ == kByteOrderMark;
    facts_.lines = line_breaks_ + (in_line_ ? 1 : 0);
    return facts_;
  }

 private:
  static bool Special(char byte) {
    return byte == kCarriageReturn || byte == kLineFeed || byte == kEndOfData;
  }

  void Take(char byte) {
    if (facts_.end_marker) {
      ++facts_.bytes_after_end_marker;
      return;
    }
    if (byte == kEndOfData) {
      facts_.end_marker = true;
      facts_.end_marker_line = line_breaks_ + 1;
      return;
    }
    if (head_.size() < kByteOrderMark.size()) head_.push_back(byte);
    const bool after_carriage_return = after_carriage_return_;
    after_carriage_return_ = byte == kCarriageReturn;
    if (byte == kCarriageReturn) {
      ++line_breaks_;
      in_line_ = false;
      return;
    }
    if (byte == kLineFeed && after_carriage_return) return;  // second byte of a break
    in_line_ = true;
    if (byte == kLineFeed && facts_.lone_line_feeds++ == 0) {
      facts_.first_lone_line_feed_line = line_breaks_ + 1;
    }
  }

  ByteFacts facts_;
  std::string head_;  // the first bytes of the data
  uint64_t line_breaks_ = 0;
  bool in_line_ = false;  // a line has begun since the last line break
  bool after_carriage_return_ = false;
};

}  // namespace

ByteFacts ScanBytes(SourceReader& reader) {
  ByteScanner scanner;
  char block[kBlockSize];
  while (const size_t got = reader.ReadRaw(block, kBlockSize)) scanner.Feed(block, got);
  return scanner.Finish();
}

ByteFacts ScanBytes(Platform& platform, const std::string& path) {
  SourceReader reader(platform, path);
  reader.Open();
  const ByteFacts facts = ScanBytes(reader);
  reader.Close();
  return facts;
}

}  // namespace sidstar
