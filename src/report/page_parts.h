// What every page of the review site shares: its head, its style sheet and
// its script, all inline, so the site works from file:// with no request
// leaving the page.
#ifndef SIDSTAR_REPORT_PAGE_PARTS_H_
#define SIDSTAR_REPORT_PAGE_PARTS_H_

#include <ostream>
#include <string>
#include <string_view>

namespace sidstar {

// Writes the document start up to and including <body>, titled `title`
// (already escaped), with the style sheet and `extra_style`, under a policy
// that lets nothing leave the page and runs no script but the pages' own,
// named by their SHA-256 digests: no other inline script, no event handler
// attribute.
void WritePageStart(std::ostream& out, std::string_view title, std::string_view extra_style);

// The value of an href attribute, escaped for markup, that links to the
// file `file_name` of the site's folder whatever bytes the name holds.
std::string LinkTo(std::string_view file_name);

// Writes the script of the airport pages, then the document end.
void WriteAirportScriptAndEnd(std::ostream& out);

// Writes the script of the index page, then the document end.
void WriteIndexScriptAndEnd(std::ostream& out);

}  // namespace sidstar

#endif  // SIDSTAR_REPORT_PAGE_PARTS_H_
