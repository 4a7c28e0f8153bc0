#include "convert/source_reader.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "convert/line_format.h"
#include "platform/errors.h"

namespace sidstar {
namespace {

constexpr char kCarriageReturn = 13;
constexpr char kLineFeed = 10;
constexpr char kEndOfData = 26;

}  // namespace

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

bool SourceReader::Fill(Marks marks) {
  if (end_of_file_) return false;
  filled_ = file_->Read(block_, kBlockSize);
  position_ = 0;
  end_of_file_ = filled_ == 0;
  // The block is marked once: where the data stops and where its lines end,
  // so handing out a line needs neither a search nor a call.
  data_end_ = std::min(BlockBits::Of(block_, filled_, kEndOfData).FirstFrom(0), filled_);
  line_ends_ = BlockBits::Of(block_, data_end_, kCarriageReturn);
  // The count pass has no fields to cut.
  if (marks == Marks::kLinesAndFields) {
    separators_ = BlockBits::Of(block_, data_end_, kFieldSeparator[0]);
  }
  return !end_of_file_;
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
  while (position_ < filled_ || Fill()) {
    if (position_ == data_end_) break;  // stays on the byte 26: nothing after it is data
    const size_t end = line_ends_.FirstFrom(position_);
    const bool found = end < data_end_;
    const size_t run = (found ? end : data_end_) - position_;
    const size_t kept = std::min(run, kLinePrefixLimit - line_size_);
    std::memcpy(line_ + line_size_, block_ + position_, kept);
    line_size_ += kept;
    last_line_length_ += run;
    position_ += run;
    if (!found) continue;
    ++position_;  // past the carriage return
    if ((position_ < filled_ || Fill()) && block_[position_] == kLineFeed) ++position_;
    break;
  }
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
// every line, it marks the block's bytes `first` and the positions where a
// line starts, and counts where both meet. A line starts after a carriage
// return, after a line feed that follows one, and at the position at the call.
uint64_t SourceReader::CountLinesStartingWith(char first) {
  if (!file_) throw EInOutError(kErrorFileNotOpenForInput);
  bool start_carried = true;    // the next block's first byte starts a line
  bool return_carried = false;  // the byte before the next block is a carriage return
  bool at_call = true;
  uint64_t count = 0;
  while (position_ < filled_ || Fill(Marks::kLinesOnly)) {
    const BlockBits returns = line_ends_;
    const BlockBits feeds = BlockBits::Of(block_, data_end_, kLineFeed);
    const BlockBits after_return = returns.ShiftedUp(return_carried);
    BlockBits starts = returns.ShiftedUp(start_carried) | (feeds & after_return).ShiftedUp(false);
    if (at_call) starts = starts | BlockBits::Span(position_, position_ + 1);
    at_call = false;
    const BlockBits data = BlockBits::Span(position_, data_end_);
    count += (BlockBits::Of(block_, data_end_, first) & starts & data).Count();
    if (data_end_ < filled_) {
      position_ = data_end_;  // stays on the byte 26: nothing after it is data
      break;
    }
    const size_t last = filled_ - 1;
    const bool return_before_last = last > 0 ? returns.Has(last - 1) : return_carried;
    start_carried = returns.Has(last) || (feeds.Has(last) && return_before_last);
    return_carried = returns.Has(last);
    position_ = filled_;
  }
  return count;
}

uint64_t CountHeaderLines(SourceReader& reader) {
  return reader.CountLinesStartingWith(kHeaderFirstByte);
}

}  // namespace sidstar
