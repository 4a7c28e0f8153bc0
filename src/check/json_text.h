// Texts of `sidstar --check` put into JSON and into SARIF's URIs. Names come
// from file names and source lines, whose bytes need not be UTF-8, while
// JSON must be (RFC 8259): each text is read as UTF-8 where all its bytes are
// valid UTF-8 and as Windows-1252 where they are not, so a text always comes
// out as well-formed JSON that shows what its bytes most likely meant.
#ifndef SIDSTAR_CHECK_JSON_TEXT_H_
#define SIDSTAR_CHECK_JSON_TEXT_H_

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "text/utf8.h"

namespace sidstar {

// Appends `bytes`, one name or key, as a JSON string literal, quotes
// included: the characters read as above, `"` and `\` escaped, control
// characters below 32 as \u00XX in capital hex digits (AppendJsonQuoted).
void AppendJsonText(std::string& out, std::string_view bytes);

// The same for a text that quotes several names, each of which may be read
// its own way (a message naming a file, a block and a region key cut from the
// name's first two bytes): every well-formed UTF-8 sequence as the character
// it stands for, every other byte above 127 as Windows-1252.
void AppendJsonMessage(std::string& out, std::string_view bytes);

// A source path as the check names it ("sid\ABCD.txt") with forward
// slashes, as JSON readers on every system open it: "sid/ABCD.txt".
std::string SlashedPath(std::string_view source_path);

// A source path as a relative URI reference (RFC 3986): forward slashes
// between its parts, each part the name as `names` spells it in UTF-8
// (Platform::NameInUtf8, as links to files are spelled), percent-encoded
// (PercentEncoded: A-Z a-z 0-9 - . _ ~ as they are, every other byte as
// %XX). So the URI names the file as the system holds it: in UTF-8 where the
// system reads names in a code page (section 2.5), its own bytes where names
// are bytes.
std::string PathUri(std::string_view source_path, Platform& names);

}  // namespace sidstar

#endif  // SIDSTAR_CHECK_JSON_TEXT_H_
