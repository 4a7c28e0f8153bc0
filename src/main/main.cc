// sidstar: converts the SID and STAR procedure files under the working
// directory into region files in Sid_Star, or checks them first.
#include <iostream>
#include <new>
#include <string_view>

#include "check/check_sources.h"
#include "main/run.h"
#include "platform/errors.h"
#include "platform/notice_text.h"
#include "platform/system_platform.h"

namespace {

constexpr int kExitUsage = 2;

constexpr std::string_view kUsage = "usage: sidstar [--check | --help | --version]\n";

constexpr std::string_view kHelp =
    "Usage: sidstar [--check | --help | --version]\n"
    "\n"
    "Empties and re-creates the folder Sid_Star in the working directory, then\n"
    "converts every sid\\*.txt and then every star\\*.txt procedure file into\n"
    "region files Sid_Star\\XAV_sid_star_XX.dat, one per two-character region.\n"
    "Notices go to standard error (message boxes on Windows).\n"
    "Exit status: 0 done, 1 failed, 2 bad usage.\n"
    "\n"
    "  --check    read the sources as a run would and report on standard output\n"
    "             what the run will make of them, one line per finding\n"
    "             (\"sid\\ABCD.txt:12: warning: ...\") and a summary per pass;\n"
    "             writes and deletes nothing. Exit status: 0 no warning,\n"
    "             1 one or more warnings, 2 bad usage.\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "See the manual page sidstar(1) for the file formats and docs/check.md for\n"
    "the report of --check.\n";

// The report is the whole point of a check: one that could not be written
// must not pass for a clean one.
int Check() {
  int status = sidstar::kExitFailure;
  try {
    status = sidstar::CheckSources(*sidstar::MakeSystemPlatform(), std::cout);
  } catch (const std::bad_alloc&) {
    std::cout << std::flush;
    std::cerr << "Out of memory\n";
    return sidstar::kExitFailure;
  } catch (const sidstar::Exception& failure) {
    // A source folder that cannot be listed: the run would fail there too.
    std::cout << std::flush;
    std::cerr << sidstar::OneLineNotice(failure.Message()) << "\n";
    return sidstar::kExitFailure;
  }
  std::cout << std::flush;
  return std::cout ? status : sidstar::kExitFailure;
}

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
  if (argc == 2 && std::string_view(argv[1]) == "--check") return Check();
  if (argc > 1) {
    std::cerr << kUsage;
    return kExitUsage;
  }
  return sidstar::RunOn(sidstar::MakeSystemPlatform, sidstar::ShowNoticeWithoutPlatform);
}
