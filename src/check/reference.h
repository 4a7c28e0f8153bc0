// The position a source file's points are judged against.
#ifndef SIDSTAR_CHECK_REFERENCE_H_
#define SIDSTAR_CHECK_REFERENCE_H_

#include <optional>
#include <string>

#include "geo/geo.h"
#include "platform/platform.h"

namespace sidstar {

// Reads the file at `path` as the conversion does and gives the reference
// position of its point entries (ReferenceOf their positions in range).
// Raises the error of a failed open, read or close.
std::optional<GeoPoint> FileReference(Platform& platform, const std::string& path);

}  // namespace sidstar

#endif  // SIDSTAR_CHECK_REFERENCE_H_
