#include "platform/notice_text.h"

namespace sidstar {

std::string OneLineNotice(std::string_view text) {
  std::string line(text);
  for (char& byte : line) {
    const unsigned char value = static_cast<unsigned char>(byte);
    if (value < 32 || value == 127) byte = '?';
  }
  return line;
}

}  // namespace sidstar
