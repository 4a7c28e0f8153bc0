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
  // A byte 26 is rare, so a quick test spares marking where it lies.
  data_end_ = filled_;
  if (BlockBits::AnyOf(block_, kEndOfData)) {
    data_end_ = std::min(BlockBits::Of(block_, filled_, kEndOfData).FirstFrom(0), filled_);
  }
  // The block is marked once: where its lines end and where its fields are
  // cut, so handing out a line needs neither a search nor a call. The count
  // pass needs neither.
  if (marks == Marks::kLinesAndFields) {
    line_ends_ = BlockBits::Of(block_, data_end_, kCarriageReturn);
    separators_ = BlockBits::Of(block_, data_end_, kFieldSeparator[0]);
  } else {
    line_ends_ = separators_ = BlockBits();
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
    // Pieces are short: copied in 16-byte moves, which may run into the
    // spare bytes after both arrays, rather than by a library call.
    for (size_t at = 0; at < kept; at += kFieldSlack) {
      std::memcpy(line_ + line_size_ + at, block_ + position_ + at, kFieldSlack);
    }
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
// every line, it marks the block's bytes `first` and looks at the one or two
// bytes before each. A line starts after a carriage return, after a line feed
// that follows one, and at the position at the call.
uint64_t SourceReader::CountLinesStartingWith(char first) {
  if (!file_) throw EInOutError(kErrorFileNotOpenForInput);
  constexpr int kLineStart = -1;  // stands before the position at the call
  constexpr int kNoByte = -2;
  int before1 = kLineStart, before2 = kNoByte;  // the bytes before the block's data
  // The byte `back` places before `at`: inside the data, or one of the two
  // that came before it. Bytes before the position at the call are never
  // looked at; the position starts a line.
  const auto byte_before = [&](size_t at, size_t back) {
    if (at >= position_ + back)
      return static_cast<int>(static_cast<unsigned char>(block_[at - back]));
    return at - position_ + 1 == back ? before1 : before2;
  };
  uint64_t count = 0;
  while (position_ < filled_ || Fill(Marks::kNone)) {
    const BlockBits firsts = BlockBits::Of(block_, data_end_, first);
    for (size_t at = firsts.FirstFrom(position_); at < data_end_; at = firsts.FirstFrom(at + 1)) {
      const int byte1 = byte_before(at, 1);
      if (byte1 == kLineStart || byte1 == kCarriageReturn ||
          (byte1 == kLineFeed && byte_before(at, 2) == kCarriageReturn)) {
        ++count;
      }
    }
    if (data_end_ < filled_) {
      position_ = data_end_;  // stays on the byte 26: nothing after it is data
      break;
    }
    const size_t size = data_end_ - position_;
    before2 = size >= 2 ? byte_before(data_end_, 2) : size == 1 ? before1 : before2;
    before1 = size >= 1 ? byte_before(data_end_, 1) : before1;
    position_ = filled_;
  }
  return count;
}

uint64_t CountHeaderLines(SourceReader& reader) {
  return reader.CountLinesStartingWith(kHeaderFirstByte);
}

}  // namespace sidstar
