// Percent-encoding (RFC 3986 section 2.1), the form in which a link or a
// list of names carries any byte.
#ifndef SIDSTAR_TEXT_PERCENT_H_
#define SIDSTAR_TEXT_PERCENT_H_

#include <string>
#include <string_view>

namespace sidstar {

// `bytes` percent-encoded byte by byte: A-Z a-z 0-9 - . _ ~ (the unreserved
// characters, section 2.3) stay, every other byte is %XX in capital hex
// digits, so '#', '?', '%', ':', '/' and bytes above 127 all reach the file
// rather than a fragment, a query, a scheme or a folder. Not yet escaped for
// markup: '%' needs none, and the result holds no other character that
// markup would take.
std::string PercentEncoded(std::string_view bytes);

// The bytes `text` encodes: each '%' followed by two hex digits, in either
// case, is the byte they spell; every other byte, a '%' without two hex
// digits after it included, stands for itself. PercentDecoded of
// PercentEncoded(bytes) is `bytes`.
std::string PercentDecoded(std::string_view text);

}  // namespace sidstar

#endif  // SIDSTAR_TEXT_PERCENT_H_
