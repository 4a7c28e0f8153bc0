#include "check/check_sources.h"

#include "check/airport_check.h"
#include "check/check_report.h"
#include "platform/exit_status.h"

namespace sidstar {
namespace {

// The text report: every finding as a line, in the order the check makes
// them.
class TextSink : public FindingSink {
 public:
  explicit TextSink(std::ostream& out) : report_(out) {}

  void Add(const Finding& finding) override {
    report_.Add(finding.path, finding.line, finding.severity, finding.text);
  }
  void EndPass(const PassSummary& summary) override {
    report_.EndPass(summary.kind->name, summary.totals, summary.warnings);
  }
  int Status() const { return report_.Warnings() == 0 ? kExitSuccess : kExitFailure; }

 private:
  CheckReport report_;
};

}  // namespace

int CheckSources(Platform& platform, std::ostream& out) {
  TextSink sink(out);
  CheckAllAirports(platform, sink);
  return sink.Status();
}

int CheckSourcesOf(Platform& platform, std::string_view key, std::ostream& out,
                   std::ostream& errors) {
  TextSink sink(out);
  if (!CheckAirport(platform, key, sink)) {
    errors << "no source file has the airport key " << Quoted(key) << "\n";
    return kExitFailure;
  }
  return sink.Status();
}

}  // namespace sidstar
