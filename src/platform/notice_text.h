// How a notice reads on a terminal or in a log.
#ifndef SIDSTAR_PLATFORM_NOTICE_TEXT_H_
#define SIDSTAR_PLATFORM_NOTICE_TEXT_H_

#include <string>
#include <string_view>

namespace sidstar {

// `text` as one line that cannot act on a terminal: every control byte
// (below 32, and 127), as a file name can bring into it, shown as "?", the
// way ls -q shows names. Every other byte stays as it is.
std::string OneLineNotice(std::string_view text);

}  // namespace sidstar

#endif  // SIDSTAR_PLATFORM_NOTICE_TEXT_H_
