// How reports and notices show bytes that a name or field brings in: the
// one definition of a control byte, and the ways of showing one.
#ifndef SIDSTAR_TEXT_SHOWN_TEXT_H_
#define SIDSTAR_TEXT_SHOWN_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace sidstar {

// Below 32, and 127: the bytes that break a line or act on a terminal.
inline bool IsControlByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 32 || byte == 127;
}

// `value` in double quotes as a report shows a field or key: printable ASCII
// as it stands, `"` and `\` with a backslash before them, every other byte as
// \xHH, so the exact bytes can be read back.
std::string Quoted(std::string_view value);

// `text` with every control byte (below 32, and 127) shown as \xHH and every
// other byte as it stands: the report's one way of making a name safe for a
// line of its own and for a terminal.
std::string ControlBytesEscaped(std::string_view text);

// "1 point", "2 points": `count` and the word, with an "s" unless it is 1.
std::string Counted(uint64_t count, std::string_view word);

}  // namespace sidstar

#endif  // SIDSTAR_TEXT_SHOWN_TEXT_H_
