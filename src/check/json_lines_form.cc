// `sidstar --check --format=json`: a JSON object a line, so that a script
// can read the report a line at a time with any JSON parser.
#include <cstdint>
#include <string>
#include <vector>

#include "check/check_form.h"
#include "check/json_text.h"
#include "text/shown_text.h"
#include "text/text.h"

namespace sidstar {
namespace {

void AppendMember(std::string& out, std::string_view name, std::string_view text) {
  out.append(",\"").append(name).append("\":");
  AppendJsonText(out, text);
}

void AppendMember(std::string& out, std::string_view name, uint64_t number) {
  out.append(",\"").append(name).append("\":").append(DecimalText(number));
}

class JsonLinesForm : public CheckForm {
 public:
  explicit JsonLinesForm(std::ostream& out) : out_(out) {}

  void Add(const Finding& finding) override {
    std::string line = "{\"type\":\"finding\"";
    AppendMember(line, "file", SlashedPath(finding.path));
    AppendMember(line, "line", finding.line);
    AppendMember(line, "severity", finding.severity == Severity::kWarning ? "warning" : "info");
    AppendMember(line, "rule", RuleOf(finding.rule).id);
    // As the text report shows it: no control byte of a name in the text.
    line.append(",\"message\":");
    AppendJsonMessage(line, ControlBytesEscaped(MessageOf(finding)));
    if (!finding.hint.empty()) AppendMember(line, "hint", finding.hint);
    if (finding.airport_key.empty()) {
      line.append(",\"airport\":null");  // a folder's finding
    } else {
      AppendMember(line, "airport", finding.airport_key);
    }
    out_ << line.append("}\n");
  }

  void EndPass(const PassSummary& summary) override { passes_.push_back(summary); }

  void Finish() override {
    std::string line = "{\"type\":\"summary\",\"passes\":[";
    for (const PassSummary& pass : passes_) {
      if (&pass != &passes_.front()) line.push_back(',');
      line.append(PassCountsJson(pass));
    }
    out_ << line.append("]}\n");
  }

 private:
  std::ostream& out_;
  std::vector<PassSummary> passes_;
};

}  // namespace

std::string PassCountsJson(const PassSummary& pass) {
  std::string object = "{\"pass\":";
  AppendJsonText(object, pass.kind->name);
  AppendMember(object, "files", pass.totals.files);
  AppendMember(object, "procedures", pass.totals.procedures);
  AppendMember(object, "points", pass.totals.points);
  AppendMember(object, "warnings", pass.warnings);
  return object.append("}");
}

std::unique_ptr<CheckForm> MakeJsonLinesForm(std::ostream& out) {
  return std::make_unique<JsonLinesForm>(out);
}

}  // namespace sidstar
