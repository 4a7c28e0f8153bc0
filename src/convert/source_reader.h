// Reads a procedure source file as its line sequence.
//
// A line ends at a carriage return, or a carriage return and the line feed
// right after it; a lone line feed is an ordinary byte. The data ends at the
// first byte 26 or at the end of the file; a line break at the very end starts
// no further line. No byte is dropped or converted.
#ifndef SIDSTAR_CONVERT_SOURCE_READER_H_
#define SIDSTAR_CONVERT_SOURCE_READER_H_

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "convert/block_bits.h"
#include "convert/block_size.h"
#include "convert/line_format.h"
#include "convert/marked_fields.h"
#include "platform/platform.h"
#include "text/line_layout.h"

namespace sidstar {

// How many leading bytes of a line the reader keeps. The conversion uses at
// most the first kLineWindow; the rest of a line is skipped so memory stays
// flat however long a line is.
constexpr size_t kLinePrefixLimit = 128;
static_assert(kLineWindow <= kLinePrefixLimit);
// A line inside one block is never longer than the prefix kept.
static_assert(kBlockSize <= kLinePrefixLimit);
static_assert(kBlockSize == BlockBits::kWidth && kLinePrefixLimit >= BlockBits::kWidth);
static_assert(kBlockSize >= kFieldSlack);

class SourceReader {
 public:
  // Binds a closed reader to `path`; cannot fail.
  SourceReader(Platform& platform, std::string path);

  // Opens the file with the read position on its first byte. An open reader is
  // first released as by Close, so reopening restarts at the first line; if
  // that release fails the open raises its error, unless the new open fails
  // too, whose error is then raised. Raises the open's error (2, 3, 5, 32);
  // the reader is closed after a failed open.
  void Open();

  // Reads up to `size` bytes of the open file from its position into
  // `buffer`, past the line rules, for a look at the raw bytes before a
  // Rewind; 0 at the end of the file. Raises 104 when not open, or the
  // read's error.
  size_t ReadRaw(char* buffer, size_t size);

  // Puts the read position back on the first byte of the file already open,
  // for a second pass through the same file: one replaced meanwhile is not
  // seen. Raises 104 when not open, or the error of the move.
  void Rewind();

  // True when no line remains: the position is on a byte 26 or past the last
  // byte. Consumes nothing but may read. Raises 104 when not open, or the
  // read's error.
  bool AtEnd() {
    // Asked once per line: answered without a call while the block lasts.
    if (file_ && position_ < filled_) return position_ == data_end_;
    return AtEndOfBlock();
  }

  // The next line without its line break, cut to its first kLinePrefixLimit
  // bytes; empty when no line remains. The view is valid until the next call
  // of any member, and kFieldSlack bytes after its end are readable too
  // (their values are unspecified). Raises 104 when not open, or the read's
  // error.
  std::string_view ReadLine() {
    // Most lines end inside the block with a byte after their carriage
    // return, so nothing needs reading to finish them: they are handed out
    // where they lie, without a call.
    if (file_ && position_ < data_end_) {
      const size_t end = line_ends_.FirstFrom(position_);
      if (end + 1 < filled_) {
        const size_t run = end - position_;
        const char* begin = block() + position_;
        last_line_start_ = position_;
        position_ = PastLineBreak(end);
        last_line_length_ = run;
        return std::string_view(begin, run);
      }
    }
    return ReadLineAcrossBlocks();
  }

  // Hands every further line that ends inside the current block, with a byte
  // after its carriage return, to `visit(line, separators)`, in order, as
  // ReadLine would return them; stops before the first line that does not,
  // which ReadLine then returns. Reads nothing. `line` is as ReadLine's
  // result and `separators` as SeparatorsOfLastLine, both valid during the
  // visit only; SeparatorsOfLastLine and LastLineLength are unspecified
  // afterwards, until the next ReadLine. An exception from `visit` ends the
  // walk and leaves the position unspecified.
  template <typename Visit>
  void ReadLinesWithinBlock(Visit&& visit) {
    if (!file_) return;
    // The walk keeps its state in locals: the visit writes through char
    // pointers, which could otherwise alter any member as far as the
    // compiler can tell, so each would be loaded again after every line.
    size_t position = position_;
    const size_t filled = filled_;
    // The next line end is the first mark in the word of marks from the
    // line's start: one bit search, and no branch on which word it lies in.
    // A line whose end that word does not show is left to ReadLine.
    while (position < filled) {
      const uint64_t ends = line_ends_.WordFrom(position);
      if (ends == 0) break;
      const size_t end = position + BlockBits::TrailingZerosOrSome(ends);
      if (end + 1 >= filled) break;
      visit(std::string_view(block() + position, end - position),
            SeparatorMarks{separators_, position});
      position = PastLineBreak(end);
    }
    position_ = position;
  }

  // Where the field separators lie in the line ReadLine returned last; valid
  // as long as the line.
  SeparatorMarks SeparatorsOfLastLine() const {
    if (last_line_start_ == kGathered) return {gathered_separators_, 0};
    return {separators_, last_line_start_};
  }

  // The full length of the line ReadLine returned last, however long it was.
  uint64_t LastLineLength() const { return last_line_length_; }

  // Consumes the rest of the data and returns how many of its lines start
  // with `first`, which is neither 13 nor 10. The position must be on the
  // start of a line, as it is after Open or ReadLine; it is left at the end
  // of the data. Raises 104 when not open, or a read's error.
  uint64_t CountLinesStartingWith(char first);

  // Releases the handle; the reader is closed afterwards even when this
  // raises. Raises 103 when not open, or the release's error.
  void Close();

 private:
  // Where the next line starts after the carriage return at `end`, whose
  // next byte is in the block: past a line feed that follows it.
  size_t PastLineBreak(size_t end) const {
    return end + 1 + (block()[end + 1] == kLineFeed ? 1 : 0);
  }

  // The block's bytes: kBlockSize of them, kCarry readable bytes before
  // them for the count pass and a block's worth after them, so that pieces
  // of lines can be copied a whole block's worth at a time.
  char* block() { return storage_ + kCarry; }
  const char* block() const { return storage_ + kCarry; }
  bool ReadBlock();
  // A byte 26 is rare: where it lies is looked for only once a quick test
  // has seen one.
  void EndDataAtRareByte(bool rare_seen) {
    data_end_ = filled_;
    if (rare_seen) {
      data_end_ = std::min(BlockBits::Of(block(), filled_, kEndOfData).FirstFrom(0), filled_);
    }
  }
  bool Fill();
  bool AtEndOfBlock();
  std::string_view ReadLineAcrossBlocks();
  bool GatherLineEndingInNextBlock();
  void CopyPiece(const char* piece, size_t size);
  std::string_view GatheredLine();

  Platform& platform_;
  std::string path_;
  std::unique_ptr<File> file_;
  static constexpr size_t kCarry = 16;
  char storage_[kCarry + 2 * kBlockSize] = {};
  size_t position_ = 0;
  size_t filled_ = 0;
  size_t data_end_ = 0;   // the block's first byte 26, or filled_
  BlockBits line_ends_;   // the carriage returns before data_end_
  BlockBits separators_;  // the field separators before data_end_
  // Where the last line starts in the block, or kGathered when it is in line_.
  static constexpr size_t kGathered = kBlockSize;
  size_t last_line_start_ = kGathered;
  BlockBits gathered_separators_;
  bool end_of_file_ = false;
  // A line that spans blocks, or its prefix, with room for whole-block copies.
  char line_[kLinePrefixLimit + kBlockSize] = {};
  size_t line_size_ = 0;
  uint64_t last_line_length_ = 0;
};

// Counts the procedure header lines (first byte "P") of a just-opened reader's
// whole line sequence; the reader is left open at the end of the data.
uint64_t CountHeaderLines(SourceReader& reader);

}  // namespace sidstar

#endif  // SIDSTAR_CONVERT_SOURCE_READER_H_
