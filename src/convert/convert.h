// Converts one procedure source file into one kind block of its region file.
#ifndef SIDSTAR_CONVERT_CONVERT_H_
#define SIDSTAR_CONVERT_CONVERT_H_

#include <string>
#include <string_view>

#include "convert/procedure_kind.h"
#include "platform/platform.h"

namespace sidstar {

// Counts the source's procedure header lines, reads it again from the top and
// appends its kind block to the region file at `region_path` (creating the
// file if it does not exist): block header and count line at the first
// procedure header, then one section per procedure. Both files are closed
// when it returns. The second reading goes through the handle of the first.
// On a failure it raises the I/O error after cutting the region file back to
// what it held before, so only whole blocks remain; a source in which the
// second reading finds a different number of procedure header lines than the
// first is such a failure, with the message "<source path> changed while it
// was read".
void ConvertSourceFile(Platform& platform, const ProcedureKind& kind,
                       const std::string& source_path, std::string_view airport_key,
                       const std::string& region_path);

}  // namespace sidstar

#endif  // SIDSTAR_CONVERT_CONVERT_H_
