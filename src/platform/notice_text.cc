/*
 * Masks control bytes one for one, so the line keeps the text's length.
 */
#include "platform/notice_text.h"

#include "text/shown_text.h"

namespace sidstar {

std::string OneLineNotice(std::string_view text) {
  std::string line(text);
  for (char& byte : line) {
    if (IsControlByte(byte)) byte = '?';
  }
  return line;
}

}  // namespace sidstar
