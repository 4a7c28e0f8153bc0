#include "import/arinc424_records.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

// Sixteen bytes at a time where every x86-64 can; the bytewise preset builds
// and tests the eight-byte steps that other processors take.
#if defined(__SSE2__) && !defined(SIDSTAR_BYTEWISE_BLOCK_BITS)
#define SIDSTAR_RECORDS_SSE2 1
#include <emmintrin.h>
#endif

namespace sidstar {
namespace {

constexpr size_t kChunk = 64 * 1024;

bool IsPrintable(char c) {
  return static_cast<unsigned char>(static_cast<unsigned char>(c) - 32) <= 126 - 32;
}

#if defined(SIDSTAR_RECORDS_SSE2)
// Every record passes through here, sixteen bytes at a time; the last step
// overlaps the one before when the size is no multiple of sixteen. As
// signed bytes, 128 and above are below 32 too.
bool AllPrintable(std::string_view bytes) {
  if (bytes.size() < 16) return std::all_of(bytes.begin(), bytes.end(), IsPrintable);
  const __m128i low = _mm_set1_epi8(32);
  const __m128i high = _mm_set1_epi8(126);
  const auto outside = [&](size_t at) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at));
    return _mm_or_si128(_mm_cmplt_epi8(chunk, low), _mm_cmpgt_epi8(chunk, high));
  };
  __m128i found = outside(bytes.size() - 16);
  for (size_t i = 0; i + 16 <= bytes.size(); i += 16) found = _mm_or_si128(found, outside(i));
  return _mm_movemask_epi8(found) == 0;
}
#else
constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// Marks, in the high bit of each of the eight bytes of `word`, a byte below
// 32 or above 126: each byte's low seven bits plus 0x60 reach the high bit
// from 32 on, plus 1 only at 127; the high bit itself is 128 and above.
// Other bits are left set as they come; the caller keeps the high ones.
uint64_t UnprintableIn(uint64_t word) {
  const uint64_t low = word & ~kHighBits;
  return word | ~(low + 0x60 * kOnes) | (low + kOnes);
}

uint64_t WordAt(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

// Every record passes through here, eight bytes at a time; the last word
// overlaps the one before when the size is no multiple of eight.
bool AllPrintable(std::string_view bytes) {
  if (bytes.size() < 8) return std::all_of(bytes.begin(), bytes.end(), IsPrintable);
  uint64_t unprintable = UnprintableIn(WordAt(bytes.data() + bytes.size() - 8));
  for (size_t i = 0; i + 8 <= bytes.size(); i += 8) {
    unprintable |= UnprintableIn(WordAt(bytes.data() + i));
  }
  return (unprintable & kHighBits) == 0;
}
#endif

// The record at `start` when it is whole where records usually are: 132
// printable characters, then a line feed or a carriage return and a line
// feed, so the line feed needs no search. Sets `taken` to its bytes with
// the line end.
std::optional<std::string_view> UsualRecordAt(const char* start, size_t available, size_t& taken) {
  const std::string_view record(start, std::min(available, kArinc424RecordSize));
  if (available > kArinc424RecordSize && start[kArinc424RecordSize] == '\n') {
    taken = kArinc424RecordSize + 1;
  } else if (available > kArinc424RecordSize + 1 && start[kArinc424RecordSize] == '\r' &&
             start[kArinc424RecordSize + 1] == '\n') {
    taken = kArinc424RecordSize + 2;
  } else {
    return std::nullopt;
  }
  // No line feed lies within: it is no printable character.
  if (!AllPrintable(record)) return std::nullopt;
  return record;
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
    size_t taken_whole = 0;
    if (carried_ == 0) {
      if (const std::optional<std::string_view> usual =
              UsualRecordAt(start, available, taken_whole)) {
        position_ += taken_whole;
        ++line_;
        record = *usual;
        return true;
      }
    }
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
