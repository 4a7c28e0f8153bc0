#ifndef SIDSTAR_CONVERT_BLOCK_SIZE_H_
#define SIDSTAR_CONVERT_BLOCK_SIZE_H_

#include <cstddef>

namespace sidstar {

// Sources are fetched, and region files handed over, in blocks of this size.
constexpr size_t kBlockSize = 128;

}  // namespace sidstar

#endif  // SIDSTAR_CONVERT_BLOCK_SIZE_H_
