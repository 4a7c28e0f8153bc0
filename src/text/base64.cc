#include "text/base64.h"

#include <cstdint>

namespace sidstar {

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t at = 0; at < bytes.size(); at += 3) {
    const size_t count = bytes.size() - at < 3 ? bytes.size() - at : 3;
    uint32_t group = 0;
    for (size_t i = 0; i < 3; ++i) {
      group <<= 8;
      if (i < count) group |= static_cast<unsigned char>(bytes[at + i]);
    }
    // Three bytes make four digits; one or two make two or three and '='.
    for (size_t i = 0; i < 4; ++i) {
      out.push_back(i <= count ? kDigits[(group >> (18 - 6 * i)) & 63] : '=');
    }
  }
  return out;
}

}  // namespace sidstar
