// Text put into XML (the maps' SVG, the review site's pages).
#ifndef SIDSTAR_TEXT_XML_TEXT_H_
#define SIDSTAR_TEXT_XML_TEXT_H_

#include <string>
#include <string_view>

namespace sidstar {

// Appends `text`, UTF-8, to `out` as XML character data, fit for element
// text and for attribute values in double or single quotes: & < > " ' as
// entities, and the control characters XML cannot carry (below 32, and 127)
// as their visible symbols from the Control Pictures block (byte 1 as
// U+2401), so a name shows what it holds; U+FFFE and U+FFFF, which no XML
// document may hold, as U+FFFD. Every other byte stays as it is, so the
// output is well-formed UTF-8 where `text` is.
void AppendXmlEscaped(std::string& out, std::string_view text);

}  // namespace sidstar

#endif  // SIDSTAR_TEXT_XML_TEXT_H_
