/*
 * Holds the one table from which a finding kind gets its id, severity and description. RuleOf uses
 * the enum value as an index into it without a bounds check, so the rows must stand in the order
 * of CheckRule, one for each value. A row out of place would give findings another kind's id and
 * severity without any error.
 */
#include "check/check_rules.h"

#include <array>

namespace sidstar {
namespace {

// The severity of a row reaches the exit status: one finding of a warning rule makes the check
// return 1, while info findings leave it at 0. Moving a rule from one to the other changes the
// outcome for scripts.
constexpr Severity kWarning = Severity::kWarning;
constexpr Severity kInfo = Severity::kInfo;

// Ids are never renamed or reused: a renamed id would reopen every alert a
// code-scanning service has closed.
constexpr std::array<RuleText, 21> kRules = {{
    {"unlisted-folder", kWarning, "A source folder cannot be listed"},
    {"unreadable-file", kWarning, "A source file cannot be read"},
    {"duplicate-airport-key", kWarning,
     "Two source files of one pass have the same airport key, so a region file gets two blocks "
     "of one name"},
    {"region-key-case", kWarning,
     "A region key differs from an earlier one only in letter case, so both go into one region "
     "file"},
    {"lone-line-feed", kWarning, "Line feeds without a carriage return are no line breaks"},
    {"byte-order-mark", kWarning, "A byte order mark makes the first line unreadable"},
    {"bytes-after-end-marker", kWarning, "Bytes after the byte 26 that ends the data are ignored"},
    {"line-before-header", kWarning, "A line before the first procedure header is ignored"},
    {"point-line-before-header", kWarning,
     "A point line before the first procedure header is ignored"},
    {"lower-case-start", kWarning, "A line that starts with a lower-case p or s is ignored"},
    {"missing-separator", kWarning, "A line lacks a \"|\" its fields need, so fields are empty"},
    {"long-line", kWarning, "A line is longer than 102 bytes, so the fields beyond them are empty"},
    {"bad-coordinate", kWarning,
     "A coordinate is not an optional minus sign and at least 7 digits"},
    {"markup-character", kWarning,
     "An Id, runway or point name holds \"[\", \"]\" or \"=\", which the key=value file takes "
     "as its own"},
    {"dropped-point", kInfo, "A point named with one blank is dropped, as designed"},
    {"coordinate-off-globe", kWarning, "A latitude or longitude lies outside the globe"},
    {"point-astray", kWarning, "A point lies astray from its airport and its procedure"},
    {"fix-placed-apart", kWarning, "A fix lies apart from where another point places it"},
    {"procedure-listed-twice", kWarning, "One Id and runway are listed twice with other points"},
    {"survey-limit", kWarning,
     "An airport has more points than the check surveys for where they lie"},
    {"file-summary", kInfo, "What a source file gives its region file"},
}};

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep
// references and string views taken from it.
std::span<const RuleText> AllRules() { return kRules; }

}  // namespace sidstar
