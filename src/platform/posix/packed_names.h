// src/platform/posix: the POSIX backend, where the system's own headers may be seen.
// The names of a folder listing, packed into one buffer: a folder of many
// thousand entries costs little more than the bytes of its names, where a
// string object per name would cost several times that.
#ifndef SIDSTAR_PLATFORM_POSIX_PACKED_NAMES_H_
#define SIDSTAR_PLATFORM_POSIX_PACKED_NAMES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sidstar {

class PackedNames {
 public:
  // Makes room for `count` names of `bytes` bytes in all, so that adding them
  // never moves what is there: growing by copying would hold the old and the
  // new buffer at once.
  void Reserve(size_t count, size_t bytes);

  // Adds a name, which holds no NUL byte (no file name does).
  void Add(std::string_view name);

  // Puts the names in listing order (path_rules.h: ListingOrderLess).
  void SortInListingOrder();

  size_t Count() const { return starts_.size(); }

  // The name at `index`, valid until the next Add.
  std::string_view operator[](size_t index) const { return At(starts_[index]); }

 private:
  std::string_view At(uint32_t start) const { return std::string_view(bytes_.data() + start); }

  std::string bytes_;             // the names, each followed by a NUL
  std::vector<uint32_t> starts_;  // where each name begins in bytes_
};

}  // namespace sidstar

#endif  // SIDSTAR_PLATFORM_POSIX_PACKED_NAMES_H_
