/*
 * Gathers the point lines of one procedure once and repeats them under a header for each runway.
 * Begin puts the procedure's own part first in parts_, BeginTransition adds a part behind it, and
 * AddFix appends to whichever is open. AppendTo then joins parts and runways and adds to the
 * totals in its argument.
 */
#include "import/procedure_lines.h"

namespace sidstar {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

void ProcedureLines::Begin(std::string_view name, std::vector<std::string> runways) {
  name_.assign(name);
  runways_ = std::move(runways);
  // Leaves exactly one part, so that AddFix finds a front to write to once Begin has run.
  parts_.assign(1, Part{name_, {}, 0});
  in_transition_ = false;
}

void ProcedureLines::BeginTransition(std::string_view name) {
  std::string id = name_;
  id.append(".").append(name);
  parts_.push_back(Part{std::move(id), {}, 0});
  in_transition_ = true;
}

void ProcedureLines::AddFix(std::string_view name, std::string_view latitude,
                            std::string_view longitude) {
  // After EndTransition the last part may still be a transition's, so the procedure's own is taken
  // from the front.
  Part& part = in_transition_ ? parts_.back() : parts_.front();
  part.points.append("S|").append(name).append("|").append(latitude).append("|");
  part.points.append(longitude).append("|").append(kLineEnd);
  ++part.count;
}

void ProcedureLines::AppendTo(SourceText& out) const {
  for (const Part& part : parts_) {
    for (const std::string& runway : runways_) {
      out.text.append("P|").append(part.id).append("|").append(runway).append("|");
      out.text.append(kLineEnd).append(part.points);
      // A part with two fixes on three runways adds nine lines and six points.
      out.lines += 1 + part.count;
      out.points += part.count;
    }
  }
}

}  // namespace sidstar
