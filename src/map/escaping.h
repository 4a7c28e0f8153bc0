// Texts from source files (names, Ids, runways, paths) put into XML and JSON.
// Source bytes are read as the system reads names (Platform::TextInUtf8), a
// text as a whole; both outputs are UTF-8 and stay well formed whatever
// bytes a name holds.
#ifndef SIDSTAR_MAP_ESCAPING_H_
#define SIDSTAR_MAP_ESCAPING_H_

#include <functional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace sidstar {

// How the bytes of a text from the sources become characters: in UTF-8, as
// the system the sources come from reads names. A reading may be handed
// anything and gives well-formed UTF-8.
using TextReading = std::function<std::string(std::string_view bytes)>;

// The reading of `platform` (Platform::TextInUtf8); it refers to `platform`,
// which must outlive it.
TextReading ReadingOf(Platform& platform);

// `bytes`, read by `read` when they hold a byte above 127, as XML character
// data, fit for element text and for attribute values in double or single
// quotes: & < > " ' as entities, and the control characters XML cannot carry
// (below 32, and 127) as their visible symbols from the Control Pictures
// block (byte 1 as U+2401), so a name shows what it holds; U+FFFE and U+FFFF,
// which no XML document may hold, as U+FFFD.
std::string XmlText(std::string_view bytes, const TextReading& read);

// Appends XmlText(bytes, read) to `out`, for writers that build a page's many
// elements without a string for each.
void AppendXmlText(std::string& out, std::string_view bytes, const TextReading& read);

// `bytes` as a relative link to the file of that name, percent-encoded byte
// by byte (RFC 3986): A-Z a-z 0-9 - . _ ~ stay, every other byte is %XX in
// capital hex digits, so '#', '?', '%', ':', '/' and bytes above 127 all
// reach the file rather than a fragment, a query, a scheme or a folder.
// Not yet escaped for markup: '%' needs none, and the result holds no other
// character that markup would take.
std::string PercentEncoded(std::string_view bytes);

// `bytes` as a JSON string literal, quotes included, that decodes to exactly
// the characters `read` makes of them (ASCII as it stands): " and \ escaped,
// control characters below 32 as \u00XX; well-formed UTF-8 (RFC 8259).
std::string JsonString(std::string_view bytes, const TextReading& read);

// Appends JsonString(bytes, read) to `out`, for writers that build many
// features without a string for each.
void AppendJsonString(std::string& out, std::string_view bytes, const TextReading& read);

}  // namespace sidstar

#endif  // SIDSTAR_MAP_ESCAPING_H_
