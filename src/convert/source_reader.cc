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

// A byte as 0 to 255, apart from the negative markers of the count pass.
int ByteAt(const char* data, size_t at) { return static_cast<unsigned char>(data[at]); }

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

bool SourceReader::Fill() {
  if (end_of_file_) return false;
  filled_ = file_->Read(block_, kBlockSize);
  position_ = 0;
  end_of_file_ = filled_ == 0;
  // One search per block finds where the data stops, so the line scan below
  // looks for carriage returns only.
  const void* stop = std::memchr(block_, kEndOfData, filled_);
  data_end_ = stop ? static_cast<size_t>(static_cast<const char*>(stop) - block_) : filled_;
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
    const char* begin = block_ + position_;
    const void* found = std::memchr(begin, kCarriageReturn, data_end_ - position_);
    const char* stop = found ? static_cast<const char*>(found) : block_ + data_end_;
    const size_t run = static_cast<size_t>(stop - begin);
    const size_t kept = std::min(run, kLinePrefixLimit - line_size_);
    std::memcpy(line_ + line_size_, begin, kept);
    line_size_ += kept;
    last_line_length_ += run;
    position_ += run;
    if (!found) continue;
    ++position_;  // past the carriage return
    if ((position_ < filled_ || Fill()) && block_[position_] == kLineFeed) ++position_;
    break;
  }
  return std::string_view(line_, line_size_);
}

void SourceReader::Close() {
  if (!file_) throw EInOutError(kErrorFileNotOpen);
  std::unique_ptr<File> file = std::move(file_);
  file->Close();
}

// The count pass needs only the first byte of each line: rather than finding
// every line end, it finds each byte `first` and looks at the one or two bytes
// before it. A line starts after a carriage return, after a line feed that
// follows one, and at the start.
uint64_t SourceReader::CountLinesStartingWith(char first) {
  if (!file_) throw EInOutError(kErrorFileNotOpenForInput);
  constexpr int kLineStart = -1;  // stands before the position at the call
  constexpr int kNoByte = -2;
  int before1 = kLineStart, before2 = kNoByte;  // the bytes before the block's data
  uint64_t count = 0;
  while (position_ < filled_ || Fill()) {
    const char* data = block_ + position_;
    const size_t size = data_end_ - position_;
    const char* end = data + size;
    for (const void* hit = std::memchr(data, first, size); hit != nullptr;) {
      const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - data);
      const int byte1 = at >= 1 ? ByteAt(data, at - 1) : before1;
      const int byte2 = at >= 2 ? ByteAt(data, at - 2) : at == 1 ? before1 : before2;
      if (byte1 == kLineStart || byte1 == kCarriageReturn ||
          (byte1 == kLineFeed && byte2 == kCarriageReturn)) {
        ++count;
      }
      const char* next = static_cast<const char*>(hit) + 1;
      hit = std::memchr(next, first, static_cast<size_t>(end - next));
    }
    if (data_end_ < filled_) {
      position_ = data_end_;  // stays on the byte 26: nothing after it is data
      break;
    }
    before2 = size >= 2 ? ByteAt(data, size - 2) : size == 1 ? before1 : before2;
    before1 = size >= 1 ? ByteAt(data, size - 1) : before1;
    position_ = filled_;
  }
  return count;
}

uint64_t CountHeaderLines(SourceReader& reader) {
  return reader.CountLinesStartingWith(kHeaderFirstByte);
}

}  // namespace sidstar
