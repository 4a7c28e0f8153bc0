// The SHA-256 digest (FIPS 180-4), by which a page's Content Security Policy
// names the one script it allows.
#ifndef SIDSTAR_TEXT_SHA256_H_
#define SIDSTAR_TEXT_SHA256_H_

#include <array>
#include <string_view>

namespace sidstar {

using Sha256Digest = std::array<unsigned char, 32>;

// The SHA-256 digest of `bytes`.
Sha256Digest Sha256(std::string_view bytes);

}  // namespace sidstar

#endif  // SIDSTAR_TEXT_SHA256_H_
