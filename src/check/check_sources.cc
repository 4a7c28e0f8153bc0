/*
 * Connects the check to the form that writes its findings, and turns the number of warnings into
 * the exit status. Each entry point makes one form, wraps it in a sink, runs the check into that
 * sink and calls Finish last, when the JSON form writes its summary.
 */
#include "check/check_sources.h"

#include "check/airport_check.h"
#include "check/check_report.h"
#include "platform/exit_status.h"

namespace sidstar {
namespace {

// The text report: every finding as a line, in the order the check makes
// them.
class TextForm : public CheckForm {
 public:
  explicit TextForm(std::ostream& out) : report_(out) {}

  void Add(const Finding& finding) override {
    report_.Add(finding.path, finding.line, finding.severity, finding.text);
  }
  void EndPass(const PassSummary& summary) override {
    // The count comes from the summary, not from the report's own tally since the last summary,
    // because findings of different passes may arrive mixed.
    report_.EndPass(summary.kind->name, summary.totals, summary.warnings);
  }
  void Finish() override {}

 private:
  CheckReport report_;
};

// Hands every finding on to a form and keeps the count of warnings, which
// makes the exit status whatever the form.
class StatusSink : public FindingSink {
 public:
  explicit StatusSink(CheckForm& form) : form_(form) {}
  void Add(const Finding& finding) override {
    if (finding.severity == Severity::kWarning) ++warnings_;
    form_.Add(finding);
  }
  void EndPass(const PassSummary& summary) override { form_.EndPass(summary); }
  int Finish() {
    form_.Finish();
    // Info findings don't count: three infos and no warning still give kExitSuccess, while a
    // single warning gives kExitFailure.
    return warnings_ == 0 ? kExitSuccess : kExitFailure;
  }

 private:
  // Not owned: the form must outlive the sink, so callers declare the form first.
  CheckForm& form_;
  uint64_t warnings_ = 0;
};

}  // namespace

// The match is exact, so "JSON" gives nullopt.
std::optional<CheckFormat> CheckFormatNamed(std::string_view name) {
  if (name == "text") return CheckFormat::kText;
  if (name == "json") return CheckFormat::kJson;
  if (name == "sarif") return CheckFormat::kSarif;
  return std::nullopt;
}

std::unique_ptr<CheckForm> MakeTextForm(std::ostream& out) {
  return std::make_unique<TextForm>(out);
}

std::unique_ptr<CheckForm> MakeCheckForm(CheckFormat format, std::ostream& out, Platform& names) {
  switch (format) {
    case CheckFormat::kJson:
      return MakeJsonLinesForm(out);
    case CheckFormat::kSarif:
      return MakeSarifForm(out, SIDSTAR_VERSION, names);
    case CheckFormat::kText:
      break;
  }
  return MakeTextForm(out);
}

int CheckSources(Platform& platform, std::ostream& out, CheckFormat format) {
  const std::unique_ptr<CheckForm> form = MakeCheckForm(format, out, platform);
  StatusSink sink(*form);
  CheckAllAirports(platform, sink);
  return sink.Finish();
}

int CheckSourcesOf(Platform& platform, std::string_view key, std::ostream& out,
                   std::ostream& errors, CheckFormat format) {
  const std::unique_ptr<CheckForm> form = MakeCheckForm(format, out, platform);
  StatusSink sink(*form);
  // An unknown key returns before Finish, since the JSON form would otherwise write a summary with
  // an empty list of passes to `out`.
  if (!CheckAirport(platform, key, sink)) {
    errors << "no source file has the airport key " << Quoted(key) << "\n";
    return kExitFailure;
  }
  return sink.Finish();
}

}  // namespace sidstar
