// A deliberately plain second implementation of one source file's conversion,
// for checking the real one on generated input. It keeps the whole source and
// every line in memory and uses only std::string, so it shares no code and no
// cleverness with the reader, the writer or the text primitives.
#ifndef SIDSTAR_TESTING_CONVERSION_MODEL_H_
#define SIDSTAR_TESTING_CONVERSION_MODEL_H_

#include <string>
#include <string_view>
#include <vector>

namespace sidstar {

// The line sequence of a source file's bytes: data ends at the first byte 26;
// lines end at 13 or 13 10; a line break at the very end starts no new line.
std::vector<std::string> ModelLines(std::string_view source);

// The kind block (every line with its 13 10) that converting `source` as a
// SID, or with `star` as a STAR, file of `airport_key` appends; empty when
// the source holds no procedure header line.
std::string ModelKindBlock(std::string_view source, std::string_view airport_key, bool star);

}  // namespace sidstar

#endif  // SIDSTAR_TESTING_CONVERSION_MODEL_H_
