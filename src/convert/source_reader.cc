#include "convert/source_reader.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "convert/line_format.h"
#include "platform/errors.h"

namespace sidstar {

SourceReader::SourceReader(Platform& platform, std::string path)
    : platform_(platform), path_(std::move(path)) {}

void SourceReader::Open() {
  std::optional<EInOutError> release_error;
  if (file_) {
    try {
      Close();
    } catch (const EInOutError& error) {
      release_error = error;
    }
  }
  position_ = filled_ = data_end_ = 0;
  end_of_file_ = false;
  file_ = platform_.OpenForReading(path_);
  if (release_error) {
    file_.reset();
    throw *release_error;
  }
}

size_t SourceReader::ReadRaw(char* buffer, size_t size) {
  if (!file_) throw EInOutError(kErrorFileNotOpenForInput);
  return file_->Read(buffer, size);
}

void SourceReader::Rewind() {
  if (!file_) throw EInOutError(kErrorFileNotOpenForInput);
  file_->Rewind();
  position_ = filled_ = data_end_ = 0;
  end_of_file_ = false;
}

bool SourceReader::ReadBlock() {
  if (end_of_file_) return false;
  filled_ = file_->Read(block(), kBlockSize);
  position_ = 0;
  end_of_file_ = filled_ == 0;
  return !end_of_file_;
}

// The block is marked once: where its lines end and where its fields are
// cut, so handing out a line needs neither a search nor a call.
bool SourceReader::Fill() {
  if (!ReadBlock()) return false;
  const BlockBits::TwoAndRare marks =
      BlockBits::OfTwoAndRare(block(), kCarriageReturn, kFieldSeparator[0], kEndOfData);
  EndDataAtRareByte(marks.rare_seen);
  line_ends_ = marks.first;
  separators_ = marks.second;
  line_ends_.ClearFrom(data_end_);
  separators_.ClearFrom(data_end_);
  return true;
}

bool SourceReader::AtEndOfBlock() {
  if (!file_) throw EInOutError(kErrorFileNotOpenForInput);
  if (position_ == filled_ && !Fill()) return true;
  return position_ == data_end_;  // on a byte 26
}

// A line that reaches the end of the block is gathered into line_, since the
// next read overwrites the block.
std::string_view SourceReader::ReadLineAcrossBlocks() {
  if (!file_) throw EInOutError(kErrorFileNotOpenForInput);
  line_size_ = 0;
  last_line_length_ = 0;
  if (GatherLineEndingInNextBlock()) return GatheredLine();
  while (position_ < filled_ || Fill()) {
    if (position_ == data_end_) break;  // stays on the byte 26: nothing after it is data
    const size_t end = line_ends_.FirstFrom(position_);
    const bool found = end < data_end_;
    const size_t run = (found ? end : data_end_) - position_;
    const size_t kept = std::min(run, kLinePrefixLimit - line_size_);
    CopyPiece(block() + position_, kept);
    line_size_ += kept;
    last_line_length_ += run;
    position_ += run;
    if (!found) continue;
    ++position_;  // past the carriage return
    if ((position_ < filled_ || Fill()) && block()[position_] == kLineFeed) ++position_;
    break;
  }
  return GatheredLine();
}

// Nearly every line that reaches the end of a block is the rest of a full
// block, without a line end or byte 26, and ends early in the next block:
// gathered here in two fixed copies, without the general loop. Returns false
// when the line is not of that kind; what it gathered and read by then is
// where the general loop goes on from.
bool SourceReader::GatherLineEndingInNextBlock() {
  if (filled_ != kBlockSize || data_end_ != kBlockSize || position_ >= kBlockSize) return false;
  if (line_ends_.FirstFrom(position_) != BlockBits::kWidth) return false;
  const size_t head = kBlockSize - position_;
  CopyPiece(block() + position_, head);
  line_size_ = last_line_length_ = head;
  position_ = kBlockSize;
  if (!Fill()) return false;
  const uint64_t ends = line_ends_.WordFrom(0);
  const size_t end = BlockBits::TrailingZerosOrSome(ends);
  if (ends == 0 || end + 1 >= data_end_ || head + end > kLinePrefixLimit) return false;
  CopyPiece(block(), end);
  line_size_ = last_line_length_ = head + end;
  position_ = PastLineBreak(end);
  return true;
}

// A fixed copy of half a block or a whole block's worth, into the spare bytes
// after both arrays, where one of the piece's own length would be a loop
// whose count is guessed wrong at nearly every block; pieces longer than half
// a block are rare.
void SourceReader::CopyPiece(const char* piece, size_t size) {
  if (size <= kBlockSize / 2) {
    std::memcpy(line_ + line_size_, piece, kBlockSize / 2);
  } else {
    std::memcpy(line_ + line_size_, piece, kBlockSize);
  }
}

std::string_view SourceReader::GatheredLine() {
  last_line_start_ = kGathered;
  gathered_separators_ = BlockBits::Of(line_, line_size_, kFieldSeparator[0]);
  return std::string_view(line_, line_size_);
}

void SourceReader::Close() {
  if (!file_) throw EInOutError(kErrorFileNotOpen);
  std::unique_ptr<File> file = std::move(file_);
  file->Close();
}

// The count pass needs only the first byte of each line: rather than finding
// every line, it marks in one go the bytes `first` that follow a line break,
// looking at the two bytes before each, which for a block's first bytes are
// the last two of the block before.
uint64_t SourceReader::CountLinesStartingWith(char first) {
  if (!file_) throw EInOutError(kErrorFileNotOpenForInput);
  line_ends_ = separators_ = BlockBits();
  char* const bytes = block();
  bool at_call = true;
  uint64_t count = 0;
  // The block's last two bytes go before the next one, which reads them as
  // the bytes before its first; a block of one byte carries the carry too.
  const auto carry_last_two = [&] {
    const char* const end = bytes + filled_;
    const char last = end[-1];
    bytes[-2] = end[-2];
    bytes[-1] = last;
    position_ = filled_;
  };
  while (position_ < filled_ || ReadBlock()) {
    // Nearly every block is a full one without a byte 26, after the first:
    // all its marks count, and nothing needs clearing.
    if (!at_call && filled_ == kBlockSize) {
      const BlockBits::CountAndRare counted =
          BlockBits::CountLineStarts(bytes, first, kCarriageReturn, kLineFeed, kEndOfData);
      if (!counted.rare_seen) {
        count += counted.count;
        carry_last_two();
        continue;
      }
    }
    // Bytes before the position at the call are never looked at: the
    // position starts a line whatever they are, and is counted on its own.
    if (at_call) {
      char* const start = bytes + position_;
      start[-1] = start[-2] = 0;
    }
    BlockBits::StartsAndRare marks =
        BlockBits::LineStartsOf(bytes, first, kCarriageReturn, kLineFeed, kEndOfData);
    EndDataAtRareByte(marks.rare_seen);
    if (at_call) {
      count += position_ < data_end_ && bytes[position_] == first ? 1 : 0;
      marks.starts.ClearBelow(position_ + 1);
      at_call = false;
    }
    marks.starts.ClearFrom(data_end_);
    count += marks.starts.Count();
    if (data_end_ < filled_) {
      position_ = data_end_;  // stays on the byte 26: nothing after it is data
      break;
    }
    carry_last_two();
  }
  return count;
}

uint64_t CountHeaderLines(SourceReader& reader) {
  return reader.CountLinesStartingWith(kHeaderFirstByte);
}

}  // namespace sidstar
