// Base64, as a Content Security Policy writes a script's digest.
#ifndef SIDSTAR_TEXT_BASE64_H_
#define SIDSTAR_TEXT_BASE64_H_

#include <string>
#include <string_view>

namespace sidstar {

// `bytes` in base64 (RFC 4648 section 4: A-Z a-z 0-9 + /), padded with '='
// to a multiple of four characters.
std::string Base64(std::string_view bytes);

}  // namespace sidstar

#endif  // SIDSTAR_TEXT_BASE64_H_
