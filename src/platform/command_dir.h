// The folder DIR that a command writes (--report, --import): where it lies,
// how the user named it, and what is refused before any work on it starts.
#ifndef SIDSTAR_PLATFORM_COMMAND_DIR_H_
#define SIDSTAR_PLATFORM_COMMAND_DIR_H_

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace sidstar {

// A command's DIR: the path `path` of `platform`, whose folder is the one
// DIR lies in (MakeSystemPlatformHolding), and DIR as the user gave it,
// `shown`, to name it by in notices.
struct CommandDir {
  Platform& platform;
  std::string path;
  std::string shown;
};

// What a command says of a DIR it refuses, each text naming what is wrong
// and what to give instead. An empty `folder` takes an existing folder.
struct DirRefusals {
  std::string_view working_directory;  // DIR is "" or "."
  std::string_view no_name;            // it does not end in a name of its own
  std::string_view link;
  std::string_view folder;
  std::string_view other;  // a file, or anything else but a folder
  // Said, with the cause in words in brackets, of a DIR that cannot be
  // looked at.
  std::string_view unseen;
  // Whether DIR must be one name in the platform's folder, holding no
  // separator or wildcard; else it may be a path below it.
  bool one_name;
};

// Why `dir`, a path of `platform`, cannot be a command's DIR, in the words
// of `refusals`; empty when it can: judged from its name first, then from
// what it names, a link as a link and its last component compared as the
// platform compares names.
std::string RefusalOfDir(Platform& platform, const std::string& dir, const DirRefusals& refusals);

}  // namespace sidstar

#endif  // SIDSTAR_PLATFORM_COMMAND_DIR_H_
