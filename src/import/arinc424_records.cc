#include "import/arinc424_records.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace sidstar {
namespace {

constexpr size_t kChunk = 64 * 1024;

bool IsPrintable(char c) {
  return static_cast<unsigned char>(static_cast<unsigned char>(c) - 32) <= 126 - 32;
}

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// Whether one of the eight bytes of `word` is below 32 or above 126, every
// byte at once: each byte's low seven bits plus 0x60 reach the high bit
// from 32 on, plus 1 only at 127; the high bit itself is 128 and above.
uint64_t UnprintableIn(uint64_t word) {
  const uint64_t low = word & ~kHighBits;
  return (word | ~(low + 0x60 * kOnes) | (low + kOnes)) & kHighBits;
}

// Every record passes through here, eight bytes at a time.
bool AllPrintable(std::string_view bytes) {
  uint64_t unprintable = 0;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    unprintable |= UnprintableIn(word);
  }
  for (; i < bytes.size(); ++i) unprintable |= IsPrintable(bytes[i]) ? 0 : 1;
  return unprintable == 0;
}

std::string Hex(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {'0', 'x', kDigits[byte >> 4], kDigits[byte & 15]};
}

// Why the byte at `column` of a record is refused, in words.
std::string ByteInWords(std::string_view record, size_t column) {
  const auto byte = static_cast<unsigned char>(record[column - 1]);
  const std::string where = "column " + std::to_string(column);
  if (byte == '\r') {
    return "a carriage return at " + where +
           " that no line feed follows (records end at a line feed)";
  }
  if (column == 1 && record.substr(0, 3) == "\xEF\xBB\xBF") {
    return "the record begins with a UTF-8 byte order mark; records hold printable ASCII only";
  }
  return where + " holds the byte " + Hex(byte) + ", not a printable ASCII character";
}

}  // namespace

Arinc424Records::Arinc424Records(File& file) : file_(file), chunk_(kChunk) {}

bool Arinc424Records::Refill() {
  if (at_end_) return false;
  position_ = 0;
  end_ = file_.Read(chunk_.data(), chunk_.size());
  at_end_ = end_ == 0;
  return !at_end_;
}

// `record` is what was seen of it: the whole record when `line_ends`, else
// its first bytes, more than any record holds.
bool Arinc424Records::Refuse(std::string_view record, bool line_ends) {
  const std::string_view looked_at = record.substr(0, kArinc424RecordSize + 1);
  const auto bad = std::find_if_not(looked_at.begin(), looked_at.end(), IsPrintable);
  std::string reason;
  if (bad != looked_at.end()) {
    reason = ByteInWords(record, static_cast<size_t>(bad - looked_at.begin()) + 1);
  } else if (!line_ends || record.size() > kArinc424RecordSize) {
    reason = "the record is longer than 132 characters; ARINC 424 records are 132";
  } else {
    reason = "the record is " + std::to_string(record.size()) +
             " characters long; ARINC 424 records are 132";
  }
  problem_ = std::to_string(line_) + ": " + reason;
  return false;
}

bool Arinc424Records::Next(std::string_view& record) {
  if (!problem_.empty()) return false;
  carried_ = 0;
  while (position_ < end_ || Refill()) {
    const char* start = chunk_.data() + position_;
    const size_t available = end_ - position_;
    const auto* feed = static_cast<const char*>(std::memchr(start, '\n', available));
    const size_t taken = feed != nullptr ? static_cast<size_t>(feed - start) : available;
    position_ += feed != nullptr ? taken + 1 : taken;
    std::string_view piece(start, taken);
    if (carried_ > 0 || feed == nullptr) {
      const size_t kept = std::min(taken, carry_.size() - carried_);
      std::memcpy(carry_.data() + carried_, start, kept);
      carried_ += kept;
      if (kept < taken || carried_ == carry_.size()) {
        ++line_;
        return Refuse({carry_.data(), carried_}, false);
      }
      if (feed == nullptr) continue;
      piece = {carry_.data(), carried_};
    }
    ++line_;
    if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
    if (piece.size() != kArinc424RecordSize || !AllPrintable(piece)) return Refuse(piece, true);
    record = piece;
    return true;
  }
  if (carried_ == 0) return false;
  ++line_;
  const std::string_view last(carry_.data(), carried_);
  if (last.size() != kArinc424RecordSize || !AllPrintable(last)) return Refuse(last, true);
  record = last;
  return true;
}

}  // namespace sidstar
