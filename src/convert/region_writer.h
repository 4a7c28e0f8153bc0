// Writes lines to the end of a region file through a 128-byte buffer: the file
// system sees whole 128-byte blocks and one shorter block at closing, never
// one write per line.
#ifndef SIDSTAR_CONVERT_REGION_WRITER_H_
#define SIDSTAR_CONVERT_REGION_WRITER_H_

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "convert/block_size.h"
#include "platform/platform.h"

namespace sidstar {

class RegionWriter {
 public:
  explicit RegionWriter(Platform& platform);

  // Opens the region file at `path` so that every line goes after what it
  // holds. Creates it only when opening it as an existing file failed with 2
  // (it does not exist); creation never empties a file that appeared in the
  // meantime. Any other failure raises its error and leaves the writer closed.
  void OpenAppendOrCreate(const std::string& path);

  // Appends `text` and the line end 13 10 through the buffer, and hands over
  // every 128-byte block that is full, each as one write. Raises a write's
  // error.
  void WriteLine(std::string_view text) {
    if (char* room = LineRoom(text.size())) {
      std::copy(text.begin(), text.end(), room);
      EndLine(text.size());
      HandOverFullBlocks();
      return;
    }
    WriteLineInBlocks(text);
  }

  // Room for a line of at most `most` bytes, to be written in place and ended
  // by EndLine; nullptr when the buffer may not hold it, for WriteLine to
  // write instead. Lets a line be joined straight into the buffer instead of
  // being copied there.
  char* LineRoom(size_t most) {
    return used_ + most + 2 <= kPendingLimit ? buffer_ + used_ : nullptr;
  }

  // Appends the `size` bytes written at LineRoom and the line end 13 10. Hands
  // nothing over: the caller calls HandOverFullBlocks when it likes, so that
  // lines written in a row pay for one test of a full block, not one each.
  void EndLine(size_t size) {
    used_ += size;
    buffer_[used_++] = '\r';
    buffer_[used_++] = '\n';
  }

  // Hands over every full 128-byte block in the buffer, in order, each as one
  // write. Raises a write's error; the blocks written before it are gone from
  // the buffer, the rest stays to be handed over again.
  void HandOverFullBlocks();

  // Hands over what is left in the buffer, then releases the file. Raises the
  // error of either step; the handle is released in any case.
  void Close();

  // After a failure: cuts the file back to the length it had when opened, or
  // removes it when this writer created it, so the file holds only what
  // complete earlier blocks wrote. Best effort; never raises.
  void Abandon() noexcept;

 private:
  // The most bytes waiting in the buffer: room for the lines that one source
  // block makes, however short its lines, besides an unfinished block.
  static constexpr size_t kPendingLimit = 4096;
  // Bytes moved at a time; the block size is a multiple, so a move never
  // overlaps the bytes it reads. The buffer has a block's worth to spare
  // for moves that reach past what it holds.
  static constexpr size_t kMoveSize = 16;
  static_assert(kBlockSize % kMoveSize == 0);

  void WriteLineInBlocks(std::string_view text);
  void Append(const char* data, size_t size);

  Platform& platform_;
  std::unique_ptr<File> file_;
  std::string path_;
  uint64_t opened_length_ = 0;
  bool created_ = false;
  bool opened_ = false;
  // Left uninitialised: only bytes written are ever handed over, and a
  // writer is made for every source file.
  char buffer_[kPendingLimit + kBlockSize];
  size_t used_ = 0;  // at most kPendingLimit
};

}  // namespace sidstar

#endif  // SIDSTAR_CONVERT_REGION_WRITER_H_
