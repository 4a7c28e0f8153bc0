// sidstar: converts the SID and STAR procedure files under the working
// directory into region files in Sid_Star.
#include <iostream>
#include <string_view>

#include "main/run.h"
#include "platform/system_platform.h"

namespace {

constexpr int kExitUsage = 2;

constexpr std::string_view kHelp =
    "Usage: sidstar [--help | --version]\n"
    "\n"
    "Empties and re-creates the folder Sid_Star in the working directory, then\n"
    "converts every sid\\*.txt and then every star\\*.txt procedure file into\n"
    "region files Sid_Star\\XAV_sid_star_XX.dat, one per two-character region.\n"
    "Notices go to standard error. Exit status: 0 done, 1 failed, 2 bad usage.\n"
    "See the manual page sidstar(1) for the file formats.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::cout << kHelp << std::flush;
    return std::cout ? 0 : 1;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::cout << "sidstar " SIDSTAR_VERSION "\n" << std::flush;
    return std::cout ? 0 : 1;
  }
  if (argc > 1) {
    std::cerr << "usage: sidstar [--help | --version]\n";
    return kExitUsage;
  }
  return sidstar::Run(*sidstar::MakeSystemPlatform());
}
