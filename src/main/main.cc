// sidstar: converts the SID and STAR procedure files under the working
// directory into region files in Sid_Star, or checks them first.
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "check/check_sources.h"
#include "diff/diff_text.h"
#include "import/import_command.h"
#include "main/failure.h"
#include "main/run.h"
#include "map/diff_geojson.h"
#include "map/geojson.h"
#include "map/svg_map.h"
#include "platform/errors.h"
#include "platform/notice_text.h"
#include "platform/path_rules.h"
#include "platform/system_platform.h"
#include "report/report.h"

namespace {

// Turns the command line into one mode and returns that mode's result as the exit status. The
// modes that read sources pass a callback to ReadOnlyMode, which makes the platform, runs the
// callback and then checks that standard output took the whole result. CheckMode and DiffMode
// parse their own arguments and answer -1 when these do not fit, and main then falls through to
// the usage text. OldTree and ReportParent run inside the callbacks, so what they throw is
// reported in the same way as a failure of the mode itself. Without arguments the conversion runs.
constexpr std::string_view kUsage =
    "usage: sidstar [--check [--format=F] [KEY] | --map KEY [--diff OLD] |\n"
    "               --geojson [KEY] | --diff OLD [--lines | --geojson] [KEY] |\n"
    "               --report DIR [--diff OLD] | --import SOURCE DIR |\n"
    "               --help | --version]\n";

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
    "             DIR\\star\\KEY.txt) from procedure XML: SOURCE is one\n"
    "             .procedures.xml file or a folder searched through all its\n"
    "             subfolders (links not followed). All or nothing: a refused\n"
    "             or failed import leaves no DIR. Prints a summary.\n"
    "             Exit status: 0 done, 1 refused or failed.\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "See " SIDSTAR_MANUAL
    ", and format.md (the file formats), check.md (the report\n"
    "of --check), map.md (--map and --geojson), diff.md (--diff),\n"
    "report.md (--report) and import.md (--import) in " SIDSTAR_DOC_DIR ".\n";

// Runs a mode that reads the sources and writes its result to standard
// output. The result is the whole point of such a mode: one that could not
// be written, or was cut short, must not pass for a whole one.
int ReadOnlyMode(const std::function<int(sidstar::Platform&)>& write) {
  // The platform is a temporary that lives until write returns, so a callback must not keep a
  // reference to it for later.
  const int status = sidstar::StatusOrFailure([&] { return write(*sidstar::MakeSystemPlatform()); },
                                              [](const std::string& message) {
                                                // What was written stays ahead of the reason it
                                                // stops there.
                                                std::cout << std::flush;
                                                std::cerr << sidstar::OneLineNotice(message)
                                                          << "\n";
                                              });
  // Text still in the buffer can fail to be written as late as this flush, so the stream is tested
  // only afterwards. A mode that returned 0 but whose last bytes did not fit on the disk ends with
  // kExitFailure.
  std::cout << std::flush;
  if (std::cout) return status;
  const int32_t error = sidstar::LastStreamWriteError();
  // A reader that has gone, as `| head` does, knows it wants no more.
  if (error != sidstar::kErrorBrokenPipe) {
    // An error of 0 means that no reason is known, and the parenthesis is then left out.
    std::cerr << "standard output could not be written"
              << (error != 0 ? " (" + sidstar::ErrorInWords(error) + ")" : "") << "\n";
  }
  // A broken pipe prints nothing but still ends here: the result was cut short, so the status of
  // the mode is not passed on.
  return sidstar::kExitFailure;
}

// The tree of the previous cycle. One that cannot be opened is named in the
// notice: the reason alone would not say which folder is meant.
// A mistyped OLD ("../cycle-2602/sid") would otherwise read as an empty
// tree and pass every procedure off as added.
std::unique_ptr<sidstar::Platform> OldTree(const std::string& old_path) {
  // Declared outside the try block so that the tree is still there for the folder test and the
  // return.
  std::unique_ptr<sidstar::Platform> tree;
  try {
    tree = sidstar::MakeSystemPlatformAt(old_path);
  } catch (const sidstar::EInOutError& error) {
    // Only EInOutError is reworded here; any other exception passes through unchanged to the
    // caller.
    throw sidstar::Exception(old_path + ": cannot be read as a tree of sources (" +
                             error.Message() + ")");
  }
  // One of the two folders is enough, so an earlier cycle with only STAR files is still accepted.
  if (!sidstar::HoldsSourceFolder(*tree)) {
    throw sidstar::Exception(old_path +
                             ": holds neither a sid nor a star folder, so it is no tree of "
                             "sources of an earlier cycle");
  }
  // The caller owns the tree and has to keep it alive for as long as a writer reads from it.
  return tree;
}

// The folder DIR lies in, which is on the way to DIR: a refusal names DIR,
// and the parent missing is a folder on the way missing.
std::unique_ptr<sidstar::Platform> ReportParent(const std::string& dir, const std::string& parent) {
  try {
    return sidstar::MakeSystemPlatformAt(parent);
  } catch (const sidstar::EInOutError& error) {
    // When the parent of a DIR such as a/b/site does not exist, opening it reports a file not
    // found. That is reworded as a path not found, because the message starts with a/b/site and
    // not with the parent. Other causes keep their own words.
    const std::string words = error.Cause() == sidstar::kErrorFileNotFound
                                  ? sidstar::ErrorInWords(sidstar::kErrorPathNotFound)
                                  : sidstar::ErrorInWords(error);
    throw sidstar::Exception(dir + ": cannot be made a report folder (" + words +
                             "); nothing written");
  }
}

// `--diff OLD [KEY]`, `--diff OLD --lines [KEY]` and `--diff OLD --geojson
// [KEY]`; -1 for other arguments.
int DiffMode(int argc, char** argv) {
  // Needs argc of at least 3, which main checks before the call. argv[3] may be looked at only
  // from argc 4 on, since at argc 3 it is the null pointer that ends the array.
  const bool geojson = argc >= 4 && std::string_view(argv[3]) == "--geojson";
  const bool lines = argc >= 4 && std::string_view(argv[3]) == "--lines";
  // Index where KEY would stand. For "--diff old ABCD" argc is 4 and KEY is argv[3]; for "--diff
  // old --lines ABCD" argc is 5 and KEY is argv[4].
  const int key_at = geojson || lines ? 4 : 3;
  // At most one argument may follow the options, so the option has to come before KEY: "--diff old
  // ABCD --lines" has argc 5 with key_at 3, and 5 > 4 refuses it.
  if (argc > key_at + 1) return -1;
  const std::string old_path = argv[2];
  const std::optional<std::string_view> key =
      argc == key_at + 1 ? std::optional<std::string_view>(argv[key_at]) : std::nullopt;
  // Capturing by reference is sound because ReadOnlyMode calls the callback before it returns,
  // while these locals still exist.
  return ReadOnlyMode([&](sidstar::Platform& platform) {
    // Opened inside the callback so that a refused OLD becomes a notice and a failing status. The
    // old tree goes first and the current one second in both writers, which decides what counts as
    // removed and what as added.
    const std::unique_ptr<sidstar::Platform> old_tree = OldTree(old_path);
    return geojson ? sidstar::WriteDiffGeoJson(*old_tree, platform, key, std::cout, std::cerr)
                   : sidstar::WriteDiffText(
                         *old_tree, platform, key,
                         lines ? sidstar::DiffLevel::kLines : sidstar::DiffLevel::kProcedures,
                         std::cout, std::cerr);
  });
}

// `--check [--format=F] [KEY]`, the two in either order; -1 for other
// arguments.
int CheckMode(int argc, char** argv) {
  constexpr std::string_view kFormatOption = "--format=";
  std::optional<sidstar::CheckFormat> format;
  std::optional<std::string_view> key;
  for (int i = 2; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // The test for an unset format sends a second --format= to the last branch, and the prefix
    // test below keeps it from being taken for a KEY. A second KEY ends there too.
    if (argument.starts_with(kFormatOption) && !format) {
      format = sidstar::CheckFormatNamed(argument.substr(kFormatOption.size()));
      // An unknown format name is bad usage and is refused before any source is read.
      if (!format) return -1;
    } else if (!argument.starts_with(kFormatOption) && !key) {
      key = argument;
    } else {
      return -1;
    }
  }
  // The default is applied after the loop, since during it an empty format has to mean that none
  // was given yet.
  const sidstar::CheckFormat form = format.value_or(sidstar::CheckFormat::kText);
  return ReadOnlyMode([&](sidstar::Platform& platform) {
    return key ? sidstar::CheckSourcesOf(platform, *key, std::cout, std::cerr, form)
               : sidstar::CheckSources(platform, std::cout, form);
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::cout << kHelp << std::flush;
    // Tested after the flush, so help text that could not be written gives status 1.
    return std::cout ? 0 : 1;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::cout << "sidstar " SIDSTAR_VERSION "\n" << std::flush;
    return std::cout ? 0 : 1;
  }
  if (argc >= 2 && std::string_view(argv[1]) == "--check") {
    const int status = CheckMode(argc, argv);
    // With -1 none of the tests below match, as each asks for another first argument, and control
    // reaches the usage text.
    if (status >= 0) return status;
  }
  // Shared by --map and --report, whose optional part has the same place: in "--map ABCD --diff
  // old" argc is 5, argv[3] is the option and argv[4] is OLD. With OLD left out argc is 4, which
  // neither mode takes.
  const bool with_old = argc == 5 && std::string_view(argv[3]) == "--diff";
  if ((argc == 3 || with_old) && std::string_view(argv[1]) == "--map") {
    const std::string_view key = argv[2];
    return ReadOnlyMode([&](sidstar::Platform& platform) {
      if (!with_old) return sidstar::WriteSvgMap(platform, key, std::cout, std::cerr);
      // Held in a local because the writer gets only a plain pointer, which must stay valid until
      // the call has returned.
      const std::unique_ptr<sidstar::Platform> old_tree = OldTree(argv[4]);
      return sidstar::WriteSvgMap(platform, key, std::cout, std::cerr, old_tree.get());
    });
  }
  if ((argc == 3 || with_old) && std::string_view(argv[1]) == "--report") {
    // DIR may lie anywhere ("../review", "/tmp/site"); the report itself
    // works inside one folder of one platform.
    const sidstar::CommandLinePlace place = sidstar::PlaceOnCommandLine(argv[2]);
    return ReadOnlyMode([&](sidstar::Platform& platform) {
      // Declared before site, which may be built on this platform, so that it outlives the report
      // being written.
      std::unique_ptr<sidstar::Platform> elsewhere;
      // An empty folder part means that DIR lies directly in the working directory, and the
      // platform of the sources then serves for the report as well.
      if (!place.folder.empty()) elsewhere = ReportParent(argv[2], place.folder);
      // The site gets the name inside its platform and also DIR as the user typed it.
      const sidstar::SiteFolder site{elsewhere ? *elsewhere : platform, place.name, argv[2]};
      if (!with_old) return sidstar::WriteReport(platform, site, std::cerr);
      const std::unique_ptr<sidstar::Platform> old_tree = OldTree(argv[4]);
      return sidstar::WriteReport(platform, site, std::cerr, old_tree.get());
    });
  }
  if ((argc == 2 || argc == 3) && std::string_view(argv[1]) == "--geojson") {
    const std::optional<std::string_view> key =
        argc == 3 ? std::optional<std::string_view>(argv[2]) : std::nullopt;
    return ReadOnlyMode([&](sidstar::Platform& platform) {
      return sidstar::WriteGeoJson(platform, key, std::cout, std::cerr);
    });
  }
  if (argc == 4 && std::string_view(argv[1]) == "--import") {
    // Import takes its paths as typed and creates a folder, so it goes around ReadOnlyMode and is
    // given no platform, but exceptions still become a message and a status.
    return sidstar::StatusOrFailure(
        [&] { return sidstar::ImportCommand(argv[2], argv[3], std::cout, std::cerr); },
        [](const std::string& message) { std::cerr << message << "\n"; });
  }
  // At least three arguments are asked for because DiffMode reads argv[2] without a check;
  // "--diff" alone goes on to the usage text.
  if (argc >= 3 && std::string_view(argv[1]) == "--diff") {
    const int status = DiffMode(argc, argv);
    if (status >= 0) return status;
  }
  // Any argument still here was taken by no mode. Refusing it matters because the conversion below
  // empties Sid_Star, which a mistyped option must not set off.
  if (argc > 1) {
    std::cerr << kUsage;
    return sidstar::kExitUsage;
  }
  // MakeSystemPlatform is passed uncalled, together with a way to show a notice that needs no
  // platform.
  return sidstar::RunOn(sidstar::MakeSystemPlatform, sidstar::ShowNoticeWithoutPlatform);
}
