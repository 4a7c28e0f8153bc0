// `sidstar --check --format=sarif`: the report as a SARIF 2.1.0 log, the
// form code-scanning services take, so that each finding shows at its line
// of the source file. Written as the findings come: the rules first (all of
// them, known before the check starts), then the results, then the passes'
// counts as the run's properties.
#include <cstdint>
#include <string>
#include <vector>

#include "check/check_form.h"
#include "check/json_text.h"
#include "text/shown_text.h"
#include "text/text.h"

namespace sidstar {
namespace {

constexpr std::string_view kSchema = "https://json.schemastore.org/sarif-2.1.0.json";

// An info finding is right as designed: SARIF's informational kind, which
// takes no level, so that services show it without raising an alert.
std::string_view LevelOf(Severity severity) {
  return severity == Severity::kWarning ? "warning" : "none";
}

std::string Text(std::string_view bytes) {
  std::string out;
  AppendJsonText(out, bytes);
  return out;
}

// Code-scanning services show the full description and the help with an
// alert; the sentence says all there is, and the help points to the text
// that explains the rule.
std::string RuleObject(const RuleText& rule) {
  const std::string description = Text(std::string(rule.description) + ".");
  const std::string help = "The rule " + std::string(rule.id) +
                           " of sidstar --check: see check.md in the documentation of sidstar.";
  return "{\"id\":" + Text(rule.id) + ",\"shortDescription\":{\"text\":" + description +
         "},\"fullDescription\":{\"text\":" + description + "},\"help\":{\"text\":" + Text(help) +
         "},\"defaultConfiguration\":{\"level\":" + Text(LevelOf(rule.severity)) + "}}";
}

// A folder that cannot be listed has no lines: its result names the folder
// alone.
std::string LocationObject(const Finding& finding, Platform& names) {
  std::string location =
      "{\"physicalLocation\":{\"artifactLocation\":{\"uri\":" + Text(PathUri(finding.path, names)) +
      "}";
  if (finding.rule != CheckRule::kUnlistedFolder) {
    location.append(",\"region\":{\"startLine\":").append(DecimalText(finding.line)).append("}");
  }
  return location.append("}}");
}

std::string ResultObject(const Finding& finding, Platform& names) {
  std::string result = "{\"ruleId\":" + Text(RuleOf(finding.rule).id);
  result.append(",\"ruleIndex\":").append(DecimalText(RuleIndex(finding.rule)));
  if (finding.severity == Severity::kInfo) result.append(",\"kind\":\"informational\"");
  result.append(",\"level\":").append(Text(LevelOf(finding.severity)));
  // The text report's words, hint and all, as the alert's message.
  result.append(",\"message\":{\"text\":");
  AppendJsonMessage(result, ControlBytesEscaped(finding.text));
  result.append("},\"locations\":[").append(LocationObject(finding, names)).append("]");
  // A folder's finding belongs to no airport.
  std::string properties;
  if (!finding.airport_key.empty())
    properties.append(",\"airportKey\":").append(Text(finding.airport_key));
  if (!finding.hint.empty()) properties.append(",\"hint\":").append(Text(finding.hint));
  if (!properties.empty())
    result.append(",\"properties\":{").append(properties.substr(1)).append("}");
  return result.append("}");
}

class SarifForm : public CheckForm {
 public:
  SarifForm(std::ostream& out, std::string_view tool_version, Platform& names)
      : out_(out), tool_version_(tool_version), names_(names) {}

  void Add(const Finding& finding) override {
    Begin();
    out_ << (results_ == 0 ? "\n        " : ",\n        ") << ResultObject(finding, names_);
    ++results_;
  }

  void EndPass(const PassSummary& summary) override {
    Begin();
    passes_.push_back(summary);
  }

  void Finish() override {
    Begin();
    std::string end = results_ == 0 ? "]," : "\n      ],";
    end.append("\n      \"properties\": {\"passes\": [");
    for (const PassSummary& pass : passes_) {
      if (&pass != &passes_.front()) end.push_back(',');
      end.append(PassCountsJson(pass));
    }
    out_ << end << "]}\n    }\n  ]\n}\n";
  }

 private:
  // Writes everything up to the first result, once.
  void Begin() {
    if (begun_) return;
    begun_ = true;
    std::string head = "{\n  \"$schema\": " + Text(kSchema) + ",\n  \"version\": \"2.1.0\",\n";
    head.append("  \"runs\": [\n    {\n      \"tool\": {\"driver\": {\"name\": \"sidstar\"");
    head.append(", \"version\": ").append(Text(tool_version_));
    head.append(", \"rules\": [");
    for (const RuleText& rule : AllRules()) {
      head.append(&rule == &AllRules().front() ? "\n        " : ",\n        ");
      head.append(RuleObject(rule));
    }
    head.append("\n      ]}},\n      \"results\": [");
    out_ << head;
  }

  std::ostream& out_;
  std::string tool_version_;
  Platform& names_;
  bool begun_ = false;
  uint64_t results_ = 0;
  std::vector<PassSummary> passes_;
};

}  // namespace

std::unique_ptr<CheckForm> MakeSarifForm(std::ostream& out, std::string_view tool_version,
                                         Platform& names) {
  return std::make_unique<SarifForm>(out, tool_version, names);
}

}  // namespace sidstar
