#include "check/check_report.h"

#include "text/shown_text.h"

namespace sidstar {

void CheckReport::Add(std::string_view path, uint64_t line, Severity severity,
                      std::string_view text) {
  if (severity == Severity::kWarning) {
    ++pass_warnings_;
    ++total_warnings_;
  }
  // The text too: it names paths, keys and files, any of which may hold
  // control bytes.
  out_ << ControlBytesEscaped(path) << ':' << line << ": "
       << (severity == Severity::kWarning ? "warning" : "info") << ": " << ControlBytesEscaped(text)
       << '\n';
}

void CheckReport::EndPass(std::string_view pass_name, const PassTotals& totals) {
  EndPass(pass_name, totals, pass_warnings_);
}

void CheckReport::EndPass(std::string_view pass_name, const PassTotals& totals, uint64_t warnings) {
  out_ << pass_name << " pass: " << Counted(totals.files, "file") << ", "
       << Counted(totals.procedures, "procedure") << ", " << Counted(totals.points, "point") << ", "
       << Counted(warnings, "warning") << '\n';
  pass_warnings_ = 0;
}

}  // namespace sidstar
