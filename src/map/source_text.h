// Texts from source files (names, Ids, runways, paths) put into XML and JSON.
// Source bytes are read as the system reads names (Platform::TextInUtf8), a
// text as a whole, then escaped (text/xml_text.h, text/json_string.h); both
// outputs are UTF-8 and stay well formed whatever bytes a name holds.
#ifndef SIDSTAR_MAP_SOURCE_TEXT_H_
#define SIDSTAR_MAP_SOURCE_TEXT_H_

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
// data (AppendXmlEscaped). Bytes a reading gives that are not UTF-8 are read
// as Windows-1252.
std::string XmlText(std::string_view bytes, const TextReading& read);

// Appends XmlText(bytes, read) to `out`, for writers that build a page's many
// elements without a string for each.
void AppendXmlText(std::string& out, std::string_view bytes, const TextReading& read);

// `bytes`, read as XmlText reads them, as a JSON string literal, quotes
// included, with small hex digits (AppendJsonQuoted): it decodes to exactly
// the characters `read` makes of them (ASCII as it stands).
std::string JsonString(std::string_view bytes, const TextReading& read);

// Appends JsonString(bytes, read) to `out`, for writers that build many
// features without a string for each.
void AppendJsonString(std::string& out, std::string_view bytes, const TextReading& read);

}  // namespace sidstar

#endif  // SIDSTAR_MAP_SOURCE_TEXT_H_
