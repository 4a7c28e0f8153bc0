// The report of `sidstar --check`: one line per finding in the form that
// editors and CI tools read ("sid\ABCD.txt:12: warning: text"), and one
// summary line per pass. The text format is described in docs/check.md.
#ifndef SIDSTAR_CHECK_CHECK_REPORT_H_
#define SIDSTAR_CHECK_CHECK_REPORT_H_

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "check/check_rules.h"
#include "text/shown_text.h"

namespace sidstar {

struct PassTotals {
  uint64_t files = 0;
  uint64_t procedures = 0;
  uint64_t points = 0;
};

class CheckReport {
 public:
  explicit CheckReport(std::ostream& out) : out_(out) {}

  // Writes "path:line: warning: text" or "path:line: info: text". Control
  // bytes of the path and of the text are shown as \xHH
  // (ControlBytesEscaped), so that one finding stays one line whatever names
  // it quotes.
  void Add(std::string_view path, uint64_t line, Severity severity, std::string_view text);

  // Writes "NAME pass: F files, P procedures, N points, W warnings", where W
  // counts the warnings since the previous summary.
  void EndPass(std::string_view pass_name, const PassTotals& totals);
  // The same line with W given: for reports whose passes' findings mix.
  void EndPass(std::string_view pass_name, const PassTotals& totals, uint64_t warnings);

  uint64_t Warnings() const { return total_warnings_; }

 private:
  std::ostream& out_;
  uint64_t pass_warnings_ = 0;
  uint64_t total_warnings_ = 0;
};

// The findings of one source file, all under its path, which must outlive it.
// A finding's severity is its rule's.
class FileReport {
 public:
  using Emit = std::function<void(uint64_t line, CheckRule rule, std::string_view text)>;
  explicit FileReport(Emit emit) : emit_(std::move(emit)) {}
  FileReport(CheckReport& report, std::string_view path)
      : emit_([&report, path](uint64_t line, CheckRule rule, std::string_view text) {
          report.Add(path, line, RuleOf(rule).severity, text);
        }) {}
  void Add(uint64_t line, CheckRule rule, std::string_view text) { emit_(line, rule, text); }

 private:
  Emit emit_;
};

}  // namespace sidstar

#endif  // SIDSTAR_CHECK_CHECK_REPORT_H_
