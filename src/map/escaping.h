// Texts from source files (names, Ids, runways, paths) put into XML and JSON.
// Source bytes are the system's 8-bit code page, read here as Windows-1252;
// both outputs are UTF-8 and stay well formed whatever bytes a name holds.
#ifndef SIDSTAR_MAP_ESCAPING_H_
#define SIDSTAR_MAP_ESCAPING_H_

#include <string>
#include <string_view>

namespace sidstar {

// The character a Windows-1252 byte stands for. The five bytes the code page
// leaves undefined (129, 141, 143, 144, 157) stand for the control character
// of the same number, as browsers read them.
char32_t Windows1252Character(unsigned char byte);

// Appends `character` to `out` in UTF-8.
void AppendUtf8(std::string& out, char32_t character);

// `bytes` as XML character data, fit for element text and for attribute
// values in double or single quotes: & < > " ' as entities, and the control
// bytes XML cannot carry (below 32, and 127) as their visible symbols from
// the Control Pictures block (byte 1 as U+2401), so a name shows what it
// holds.
std::string XmlText(std::string_view bytes);

// Appends XmlText(bytes) to `out`, for writers that build a page's many
// elements without a string for each.
void AppendXmlText(std::string& out, std::string_view bytes);

// `bytes` as a relative link to the file of that name, percent-encoded byte
// by byte (RFC 3986): A-Z a-z 0-9 - . _ ~ stay, every other byte is %XX in
// capital hex digits, so '#', '?', '%', ':', '/' and bytes above 127 all
// reach the file rather than a fragment, a query, a scheme or a folder.
// Not yet escaped for markup: '%' needs none, and the result holds no other
// character that markup would take.
std::string PercentEncoded(std::string_view bytes);

// `bytes` as a JSON string literal, quotes included, that decodes to exactly
// the characters the bytes stand for: " and \ escaped, control bytes below 32
// as \u00XX.
std::string JsonString(std::string_view bytes);

// Appends JsonString(bytes) to `out`, for writers that build many features
// without a string for each.
void AppendJsonString(std::string& out, std::string_view bytes);

}  // namespace sidstar

#endif  // SIDSTAR_MAP_ESCAPING_H_
