// The forms the report of `sidstar --check` takes: the text lines of
// CheckReport (the default), JSON Lines for scripts, and SARIF 2.1.0 for
// code-scanning services. Every form is fed the same findings in the same
// order and writes as they come, so memory does not grow with the report.
// The forms are described in docs/check.md.
#ifndef SIDSTAR_CHECK_CHECK_FORM_H_
#define SIDSTAR_CHECK_CHECK_FORM_H_

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "check/airport_check.h"

namespace sidstar {

enum class CheckFormat { kText, kJson, kSarif };

// The format named "text", "json" or "sarif"; nothing for any other name.
std::optional<CheckFormat> CheckFormatNamed(std::string_view name);

class CheckForm : public FindingSink {
 public:
  // After the last pass's summary: writes what closes the report. A form
  // whose check never began (an unknown key) is not finished and writes
  // nothing at all.
  virtual void Finish() = 0;
};

// "path:line: severity: text" lines and a summary line per pass (CheckReport).
std::unique_ptr<CheckForm> MakeTextForm(std::ostream& out);

// One JSON object a line for each finding, then one with the passes' counts.
std::unique_ptr<CheckForm> MakeJsonLinesForm(std::ostream& out);

// One SARIF log with one run of the tool `sidstar` at `tool_version`, a
// result for each finding; info findings are informational results. Each
// result's URI spells the file's names as `names` does (PathUri).
std::unique_ptr<CheckForm> MakeSarifForm(std::ostream& out, std::string_view tool_version,
                                         Platform& names);

// The counts of one pass as the JSON forms write them:
// {"pass":"SID","files":F,"procedures":P,"points":N,"warnings":W}.
std::string PassCountsJson(const PassSummary& pass);

// The form `format`; `names` spells the SARIF's URIs.
std::unique_ptr<CheckForm> MakeCheckForm(CheckFormat format, std::ostream& out, Platform& names);

}  // namespace sidstar

#endif  // SIDSTAR_CHECK_CHECK_FORM_H_
