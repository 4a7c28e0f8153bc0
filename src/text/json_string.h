// Text put into JSON (RFC 8259): GeoJSON, the check's JSON lines and SARIF.
#ifndef SIDSTAR_TEXT_JSON_STRING_H_
#define SIDSTAR_TEXT_JSON_STRING_H_

#include <string>
#include <string_view>

namespace sidstar {

// The case of the hex digits in a \u00XX escape: GeoJSON writes them small
// (\u001f), the check's JSON and SARIF capital (\u001F).
enum class HexCase { kSmall, kCapital };

// Appends `text`, UTF-8, to `out` as a JSON string literal, quotes included:
// " and \ escaped with a backslash, control characters below 32 as \u00XX
// with hex digits in `hex` case, every other byte as it is, so the literal is
// well-formed UTF-8 where `text` is and decodes to exactly its characters.
void AppendJsonQuoted(std::string& out, std::string_view text, HexCase hex);

}  // namespace sidstar

#endif  // SIDSTAR_TEXT_JSON_STRING_H_
