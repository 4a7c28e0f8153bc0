// The records of an ARINC 424 file, one at a time: the file is cut at line
// feeds (one carriage return before a line feed dropped), and every record
// must be exactly 132 printable ASCII characters. Read through the file in
// chunks, so memory stays flat whatever the file holds, a line of a
// gigabyte included: reading stops at the first record that breaks the rule.
#ifndef SIDSTAR_IMPORT_ARINC424_RECORDS_H_
#define SIDSTAR_IMPORT_ARINC424_RECORDS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace sidstar {

constexpr size_t kArinc424RecordSize = 132;

// Columns `first` to `last` of `record`, 1-based and inclusive, as the
// format's documents count them; `record` holds kArinc424RecordSize bytes.
inline std::string_view Columns(std::string_view record, size_t first, size_t last) {
  return record.substr(first - 1, last - first + 1);
}

// Column `column` (1-based) of `record`.
inline char Column(std::string_view record, size_t column) { return record[column - 1]; }

class Arinc424Records {
 public:
  explicit Arinc424Records(File& file);

  // Sets `record` to the next record (valid until the next call) and returns
  // true; false at the end of the file and at a record that breaks the rule,
  // after which Problem() says why. A last record without a line feed counts;
  // the empty piece after a last line feed does not. Raises what the file's
  // Read raises.
  bool Next(std::string_view& record);

  // The 1-based line of the record Next gave last, or of the faulty one.
  uint64_t Line() const { return line_; }

  // Empty, or "LINE: reason in words" for the record that stopped the reading.
  const std::string& Problem() const { return problem_; }

 private:
  bool Refill();
  bool Refuse(std::string_view record, bool line_ends);

  File& file_;
  std::vector<char> chunk_;
  size_t position_ = 0;
  size_t end_ = 0;
  bool at_end_ = false;
  // A record that a chunk's end cuts: its bytes so far, one more than a
  // record with its carriage return at most.
  std::array<char, kArinc424RecordSize + 2> carry_{};
  size_t carried_ = 0;
  uint64_t line_ = 0;
  std::string problem_;
};

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_ARINC424_RECORDS_H_
