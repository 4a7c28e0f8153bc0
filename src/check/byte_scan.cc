#include "check/byte_scan.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "convert/block_size.h"
#include "convert/source_reader.h"
#include "text/line_layout.h"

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
        ++i;
        for (uint64_t word; i + sizeof word <= size; i += sizeof word) {
          std::memcpy(&word, data + i, sizeof word);
          if (HasSpecial(word)) break;
        }
        while (i < size && !Special(data[i])) ++i;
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

  // Whether any of the eight bytes of `word` is Special: a byte equal to
  // one of them leaves a zero byte after the exclusive or, and a word has a
  // zero byte exactly when (v - 0x01..01) & ~v & 0x80..80 is not zero.
  static bool HasSpecial(uint64_t word) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    const auto zero_byte = [](uint64_t v) { return (v - kOnes) & ~v & kHighBits; };
    const auto byte = [](char c) { return kOnes * static_cast<unsigned char>(c); };
    return (zero_byte(word ^ byte(kCarriageReturn)) | zero_byte(word ^ byte(kLineFeed)) |
            zero_byte(word ^ byte(kEndOfData))) != 0;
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
