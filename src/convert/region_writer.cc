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
      if (error.Number() != 2) throw;
      file = platform_.CreateNewForWriting(path);
      created_ = file != nullptr;
    }
  }
  // Created and deleted again between two attempts: report it as missing.
  if (!file) throw EInOutError(2);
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
  while (used_ >= kBlockSize) {
    file_->Write(buffer_, kBlockSize);
    used_ -= kBlockSize;
    // What follows a block is mostly part of one line: it moves to the front
    // in 16-byte moves, which may run into the spare bytes at the end.
    for (size_t at = 0; at < used_; at += kMoveSize) {
      std::memcpy(buffer_ + at, buffer_ + kBlockSize + at, kMoveSize);
    }
  }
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
    if (created_) {
      file_.reset();
      platform_.RemoveFile(path_);
      return;
    }
    // A handle lost to a failed close is replaced by a fresh opening.
    if (!file_) file_ = platform_.OpenExistingForWriting(path_);
    file_->Truncate(opened_length_);
    std::unique_ptr<File> file = std::move(file_);
    file->Close();
  } catch (...) {
    file_.reset();
  }
}

}  // namespace sidstar
