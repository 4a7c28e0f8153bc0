/*
 * Compares files by content, stopping at the first difference. The path lists are compared first,
 * so files are opened only when both match in order. Each pair is then read in step through two
 * buffers reused from file to file.
 */
#include "diff/same_bytes.h"

#include <cstring>
#include <memory>

#include "platform/errors.h"

namespace sidstar {
namespace {

constexpr size_t kChunk = 64 * 1024;

// Reads until `size` bytes are in or the file ends; returns how many came.
size_t ReadFull(File& file, char* buffer, size_t size) {
  size_t got = 0;
  // One read may bring less than asked, so chunks are filled up before they are compared.
  while (got < size) {
    const size_t part = file.Read(buffer + got, size - got);
    if (part == 0) break;
    got += part;
  }
  return got;
}

}  // namespace

bool SameBytes::Same(Platform& old_tree, const std::vector<std::string>& old_paths,
                     Platform& new_tree, const std::vector<std::string>& new_paths) {
  if (old_paths != new_paths) return false;
  for (const std::string& path : old_paths) {
    if (!SameFile(old_tree, new_tree, path)) return false;
  }
  return true;
}

bool SameBytes::SameFile(Platform& old_tree, Platform& new_tree, const std::string& path) {
  old_buffer_.resize(kChunk);
  new_buffer_.resize(kChunk);
  try {
    const std::unique_ptr<File> old_file = old_tree.OpenForReading(path);
    const std::unique_ptr<File> new_file = new_tree.OpenForReading(path);
    bool same = true;
    while (same) {
      const size_t old_got = ReadFull(*old_file, old_buffer_.data(), kChunk);
      const size_t new_got = ReadFull(*new_file, new_buffer_.data(), kChunk);
      same =
          old_got == new_got && std::memcmp(old_buffer_.data(), new_buffer_.data(), old_got) == 0;
      // A short chunk ends the file. Two files of exactly 65536 bytes take a second round, where
      // both give 0 bytes and count as equal.
      if (old_got < kChunk) break;
    }
    old_file->Close();
    new_file->Close();
    return same;
  } catch (const EInOutError&) {
    return false;
  }
}

}  // namespace sidstar
