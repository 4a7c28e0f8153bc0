#include "convert/region_writer.h"

#include <algorithm>
#include <cstring>

#include "platform/errors.h"

namespace sidstar {

RegionWriter::RegionWriter(Platform& platform) : platform_(platform) {}

void RegionWriter::OpenAppendOrCreate(const std::string& path) {
  path_ = path;
  used_ = 0;
  created_ = false;
  // Only a file that does not exist is created: any other failure to open it
  // must not lead to emptying blocks that earlier source files wrote.
  std::unique_ptr<File> file;
  for (int attempt = 0; attempt < 2 && !file; ++attempt) {
    try {
      file = platform_.OpenExistingForWriting(path);
    } catch (const EInOutError& error) {
      if (error.Number() != kErrorFileNotFound) throw;
      file = platform_.CreateNewForWriting(path);
      created_ = file != nullptr;
    }
  }
  // Created and deleted again between two attempts: report it as missing.
  if (!file) throw EInOutError(kErrorFileNotFound);
  opened_length_ = 0;
  if (!created_) {
    opened_length_ = file->SeekToEnd();
  }
  file_ = std::move(file);
  opened_ = true;
}

void RegionWriter::Append(const char* data, size_t size) {
  while (size > 0) {
    const size_t taken = std::min(size, kBlockSize - used_);
    std::memcpy(buffer_ + used_, data, taken);
    used_ += taken;
    data += taken;
    size -= taken;
    if (used_ == kBlockSize) {
      file_->Write(buffer_, kBlockSize);
      used_ = 0;
    }
  }
}

// Each block leaves the buffer only once written, so after a failed write
// the next call hands the same bytes over again.
void RegionWriter::HandOverFullBlocks() {
  if (used_ < kBlockSize) return;
  size_t handed = 0;
  // What follows the blocks moves to the front. Once every full block is
  // handed over it is shorter than a block, so a whole block's worth is
  // moved, in a fixed number of moves, rather than a count that varies.
  const auto keep_the_rest = [&] {
    used_ -= handed;
    if (handed == 0) return;
    if (used_ >= kBlockSize) {  // a write failed: the rest may be long
      std::memmove(buffer_, buffer_ + handed, used_);
      return;
    }
    for (size_t at = 0; at < kBlockSize; at += kMoveSize) {
      std::memcpy(buffer_ + at, buffer_ + handed + at, kMoveSize);
    }
  };
  try {
    for (; used_ - handed >= kBlockSize; handed += kBlockSize) {
      file_->Write(buffer_ + handed, kBlockSize);
    }
  } catch (...) {
    keep_the_rest();
    throw;
  }
  keep_the_rest();
}

void RegionWriter::WriteLineInBlocks(std::string_view text) {
  HandOverFullBlocks();
  Append(text.data(), text.size());
  Append("\r\n", 2);
}

void RegionWriter::Close() {
  HandOverFullBlocks();
  if (used_ > 0) {
    file_->Write(buffer_, used_);
    used_ = 0;
  }
  std::unique_ptr<File> file = std::move(file_);
  file->Close();
  opened_ = false;
}

void RegionWriter::Abandon() noexcept {
  if (!opened_) return;
  opened_ = false;
  used_ = 0;
  try {
    // A handle lost to a failed close is replaced by a fresh opening.
    if (!file_) file_ = platform_.OpenExistingForWriting(path_);
    // Cut back through the handle first, which needs no memory and no path:
    // should the removal of a file this source created fail, the file at
    // least holds no part of a block.
    file_->Truncate(opened_length_);
    std::unique_ptr<File> file = std::move(file_);
    file->Close();
  } catch (...) {
    file_.reset();
  }
  if (!created_) return;
  try {
    platform_.RemoveFile(path_);
  } catch (...) {
  }
}

}  // namespace sidstar
