// What a source file's raw bytes hold that its line sequence hides: a byte
// order mark, line feeds that break no line, and bytes after the byte 26 that
// ends the data. Lines are numbered as the source reader yields them.
#ifndef SIDSTAR_CHECK_BYTE_SCAN_H_
#define SIDSTAR_CHECK_BYTE_SCAN_H_

#include <cstdint>
#include <string>

#include "convert/source_reader.h"
#include "platform/platform.h"

namespace sidstar {

struct ByteFacts {
  bool byte_order_mark = false;  // the data begins with 239 187 191
  uint64_t lone_line_feeds = 0;  // line feeds not right after a carriage return
  uint64_t first_lone_line_feed_line = 0;
  uint64_t lines = 0;                   // how many lines the reader yields
  bool end_marker = false;              // a byte 26 ends the data
  uint64_t end_marker_line = 0;         // the line it stands in
  uint64_t bytes_after_end_marker = 0;  // ignored by the run
};

// Reads the rest of the open `reader`'s file in blocks, past its line rules,
// and gathers the facts; the caller rewinds it for the line walk, so both
// see the same file. Raises the error of a failed read.
ByteFacts ScanBytes(SourceReader& reader);

// The same for the file at `path`: opens, reads and closes, nothing else.
// Raises the error of a failed open, read or close.
ByteFacts ScanBytes(Platform& platform, const std::string& path);

}  // namespace sidstar

#endif  // SIDSTAR_CHECK_BYTE_SCAN_H_
