// sidstar: converts the SID and STAR procedure files under the working
// directory into region files in Sid_Star, or checks them first.
#include <algorithm>
#include <array>
#include <iostream>
#include <optional>
#include <string_view>

#include "check/check_command.h"
#include "import/import_command.h"
#include "main/run.h"
#include "map/diff_command.h"
#include "map/map_command.h"
#include "platform/command_run.h"
#include "platform/exit_status.h"
#include "platform/system_platform.h"
#include "report/report_command.h"

namespace {

using sidstar::CommandArguments;

// SIDSTAR_MANUAL and SIDSTAR_DOC_DIR come from the build's install layout, so
// the text names the documents where this build installs them.
constexpr std::string_view kHelp =
    "Usage: sidstar [--check [--format=F] [KEY] | --map KEY [--diff OLD] |\n"
    "               --geojson [KEY] | --diff OLD [--lines | --geojson] [KEY] |\n"
    "               --report DIR [--diff OLD] | --import SOURCE DIR |\n"
    "               --help | --version]\n"
    "\n"
    "Empties and re-creates the folder Sid_Star in the working directory, then\n"
    "converts every sid\\*.txt and then every star\\*.txt procedure file into\n"
    "region files Sid_Star\\XAV_sid_star_XX.dat, one per two-character region.\n"
    "Notices go to standard error (message boxes on Windows).\n"
    "Exit status: 0 done, 1 failed, 2 bad usage.\n"
    "\n"
    "  --check [--format=F] [KEY]\n"
    "             read the sources as a run would and report on standard output\n"
    "             what the run will make of them, one line per finding\n"
    "             (\"sid\\ABCD.txt:12: warning: ...\"), airport by airport, and a\n"
    "             summary per pass; with KEY, of that airport only (letter case\n"
    "             ignored). Writes and deletes nothing. Exit status: 0 no warning,\n"
    "             1 one or more warnings (or unknown KEY), 2 bad usage. Warns also\n"
    "             of coordinates off the globe, of points far from both their\n"
    "             airport and their neighbours in the procedure, with a hint such\n"
    "             as \"a missing minus sign on the latitude?\", of a fix placed in\n"
    "             two places and of an Id and runway listed twice with other\n"
    "             points.\n"
    "             --format=json writes one JSON object a line (each finding with\n"
    "             its rule id, then the counts), --format=sarif a SARIF 2.1.0\n"
    "             log for code scanning; --format=text is the default.\n"
    "  --map KEY  write to standard output an SVG map of the SID and STAR\n"
    "             procedures of the airport KEY (the first four characters\n"
    "             of the source names, letter case ignored); points that\n"
    "             --check warns of in red. Opens in any browser, offline.\n"
    "             With --diff OLD, the airport's procedures in the tree OLD\n"
    "             are drawn grey underneath and its changes are marked.\n"
    "  --geojson [KEY]\n"
    "             write to standard output the procedures (LineStrings) and\n"
    "             points (Points) of every airport, or of KEY, as GeoJSON.\n"
    "             --map and --geojson read the sources as a run would and\n"
    "             write nothing; points whose coordinates cannot be placed\n"
    "             are left out, with a message on standard error.\n"
    "             Exit status: 0 done, 1 unknown KEY or unreadable file.\n"
    "  --diff OLD [KEY]\n"
    "             compare the sources under the folder OLD (the previous\n"
    "             cycle's sid\\ and star\\) with those of the working directory,\n"
    "             both read as a run would, and report on standard output the\n"
    "             procedures (all lines of one name, ADELL7 for ADELL7.09)\n"
    "             changed, renumbered, removed and added, each with its lines\n"
    "             not kept, and the points moved, airport by airport (of KEY\n"
    "             only), with the file:line on each side, then a summary.\n"
    "             With --lines, one line per procedure line changed, for\n"
    "             scripts; with --geojson, those as GeoJSON Features.\n"
    "             An OLD with neither sid\\ nor star\\ is refused.\n"
    "             Writes nothing. Exit status: 0 no change, 1 changes, an\n"
    "             unknown KEY or an unreadable tree or file, 2 bad usage.\n"
    "  --report DIR\n"
    "             write a review site into the folder DIR (any path):\n"
    "             index.html, every airport with its counts, and a page per\n"
    "             airport with its map to zoom, procedures to show, hide\n"
    "             and highlight, a search and the findings; with --diff\n"
    "             OLD, the changes since the tree OLD too.\n"
    "             Offline, no script or font from elsewhere. DIR is made\n"
    "             if absent; an existing DIR must be empty or an earlier\n"
    "             report, else nothing is written; one report at a time.\n"
    "             Removes only files an earlier report listed as its own.\n"
    "             Exit status: 0 done,\n"
    "             1 refused, unwritable or a source unreadable.\n"
    "  --import SOURCE DIR\n"
    "             make the new folder DIR a tree of sources (DIR\\sid\\KEY.txt,\n"
    "             DIR\\star\\KEY.txt) from ARINC 424 or procedure XML:\n"
    "             SOURCE is one file, read by its content (the FAA's CIFP\n"
    "             FAACIFP18, any ARINC 424 file, one .procedures.xml), or a\n"
    "             folder searched through all its subfolders for\n"
    "             .procedures.xml (links not followed). All or nothing: a refused\n"
    "             or failed import leaves no DIR. Prints a summary.\n"
    "             Exit status: 0 done, 1 refused or failed.\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "See " SIDSTAR_MANUAL
    ", and format.md (the file formats), check.md (the report\n"
    "of --check), map.md (--map and --geojson), diff.md (--diff),\n"
    "report.md (--report) and import.md (--import) in " SIDSTAR_DOC_DIR ".\n";

// The usage that bad arguments get is the help's first paragraph, its first
// word lower-cased as a message's is.
constexpr std::string_view kSynopsis = kHelp.substr(0, kHelp.find("\n\n") + 1);
// Built at compile time from the help text, so the two cannot drift apart. The array is exactly as
// long as kSynopsis and has no terminating zero, so it must be printed with its size and not as a
// C string. It ends with one newline, because kSynopsis keeps the first of the two that close the
// paragraph.
constexpr std::array<char, kSynopsis.size()> kUsage = [] {
  std::array<char, kSynopsis.size()> usage{};
  std::ranges::copy(kSynopsis, usage.begin());
  // Changes the one byte in which the usage message differs from the help's first paragraph;
  // main_test.cc compares the two on that basis.
  usage[0] = 'u';
  return usage;
}();

// An empty result means that the arguments were wrong, and main answers it with the usage text and
// its exit status. Nothing has been written by then, so standard output stays empty for bad
// arguments such as --help x.
std::optional<int> HelpCommand(CommandArguments arguments) {
  if (!arguments.empty()) return std::nullopt;
  // The flush has to come before the stream is tested: until then the text may still sit in a
  // buffer, and a full disk would go unnoticed.
  std::cout << kHelp << std::flush;
  // The stream turns false once a write or the flush has failed, so lost output ends in status 1.
  return std::cout ? 0 : 1;
}

// Follows the same contract as HelpCommand: no value for surplus arguments, otherwise 0 or 1 by
// whether the text got out.
std::optional<int> VersionCommand(CommandArguments arguments) {
  if (!arguments.empty()) return std::nullopt;
  // The version macro is joined to the text by the compiler, so it has to expand to a string
  // literal. Scripts and the tests rely on the line beginning with "sidstar ".
  std::cout << "sidstar " SIDSTAR_VERSION "\n" << std::flush;
  return std::cout ? 0 : 1;
}

// Each mode, the first argument, to the command that takes the arguments
// after it.
constexpr struct {
  // Matched whole and by letter case, so --MAP or an abbreviated mode finds no entry and gets the
  // usage text.
  std::string_view mode;
  // Returns the exit status, or no value when the arguments do not suit the mode. A command that
  // returns no value should have written nothing, since main then prints the usage as the whole
  // answer.
  std::optional<int> (*command)(CommandArguments);
} kModes[] = {
    {"--help", HelpCommand},
    {"--version", VersionCommand},
    {"--check", sidstar::CheckCommand},
    {"--map", sidstar::MapCommand},
    {"--report", sidstar::ReportCommand},
    {"--geojson", sidstar::GeoJsonCommand},
    {"--import", sidstar::ImportCommand},
    {"--diff", sidstar::DiffCommand},
};

}  // namespace

// Chooses between a plain run, which empties and refills Sid_Star, and the modes of kModes. An
// argument that is not understood ends in the usage text and must not fall through to the plain
// run, because that run deletes files.
int main(int argc, char** argv) {
  // Only a call without arguments converts. An empty string still counts as an argument, so
  // sidstar "" is bad usage.
  if (argc < 2) {
    // The function that makes the platform is handed over, not a finished platform, so that RunOn
    // can turn a failure to make one into a notice and a status. That notice needs the second
    // function, as there is no platform yet to show it.
    return sidstar::RunOn(sidstar::MakeSystemPlatform, sidstar::ShowNoticeWithoutPlatform);
  }
  // Skips the program name and the mode. argc is at least 2 here, so the subtraction cannot go
  // below zero; for --help alone it gives 0 and the command sees an empty list.
  const CommandArguments arguments(argv + 2, static_cast<size_t>(argc - 2));
  for (const auto& [mode, command] : kModes) {
    // The mode is a string_view, so this compares characters and not pointers.
    if (mode != argv[1]) continue;
    // The condition asks whether there is a status, not whether it is nonzero: a successful 0 is
    // returned here as well.
    if (const std::optional<int> status = command(arguments)) return *status;
    // The mode was right but its arguments were not. The modes in the table are distinct, so
    // looking further would find nothing, and control goes on to the usage text.
    break;
  }
  // Goes to standard error so that output redirected to a file stays empty on bad usage.
  std::cerr << std::string_view(kUsage.data(), kUsage.size());
  return sidstar::kExitUsage;
}
