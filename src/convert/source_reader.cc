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

// The first carriage return or byte 26 in [begin, end), or end.
const char* FindLineStop(const char* begin, const char* end) {
  for (const char* at = begin; at != end; ++at) {
    if (*at == kCarriageReturn || *at == kEndOfData) return at;
  }
  return end;
}

}  // namespace

SourceReader::SourceReader(Platform& platform, std::string path)
    : platform_(platform), path_(std::move(path)) {
  line_.reserve(kLinePrefixLimit);
}

void SourceReader::Open() {
  std::optional<EInOutError> release_error;
  if (file_) {
    try {
      Close();
    } catch (const EInOutError& error) {
      release_error = error;
    }
  }
  position_ = filled_ = 0;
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
  return !end_of_file_;
}

bool SourceReader::AtEnd() {
  if (!file_) throw EInOutError(kErrorFileNotOpenForInput);
  if (position_ == filled_ && !Fill()) return true;
  return block_[position_] == kEndOfData;
}

std::string_view SourceReader::ReadLine() {
  if (!file_) throw EInOutError(kErrorFileNotOpenForInput);
  line_.clear();
  last_line_length_ = 0;
  while (position_ < filled_ || Fill()) {
    const char* begin = block_ + position_;
    const char* stop = FindLineStop(begin, block_ + filled_);
    const size_t run = static_cast<size_t>(stop - begin);
    const size_t kept = std::min(run, kLinePrefixLimit - line_.size());
    line_.append(begin, kept);
    last_line_length_ += run;
    position_ += run;
    if (position_ == filled_) continue;
    if (*stop == kEndOfData) break;  // stays on it: nothing after it is data
    ++position_;                     // past the carriage return
    if ((position_ < filled_ || Fill()) && block_[position_] == kLineFeed) ++position_;
    break;
  }
  return line_;
}

void SourceReader::Close() {
  if (!file_) throw EInOutError(kErrorFileNotOpen);
  std::unique_ptr<File> file = std::move(file_);
  file->Close();
}

uint64_t CountHeaderLines(SourceReader& reader) {
  uint64_t count = 0;
  while (!reader.AtEnd()) {
    if (KindOfLine(reader.ReadLine()) == LineKind::kHeader) ++count;
  }
  return count;
}

}  // namespace sidstar
