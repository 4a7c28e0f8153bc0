/*
 * Prints the differences between two source trees as text and turns the result into an exit
 * status. The comparison hands its results, airport by airport, to one of two sinks, which print
 * at once and count as they go; when it returns, those counts make the closing summary. One sink
 * prints each changed line, the other prints procedures with their details and then picks the
 * moved points out of the same airport's changes. Names and paths from the sources go out through
 * Quoted or ControlBytesEscaped.
 */
#include "diff/diff_text.h"

#include <cstdio>
#include <string>

#include "platform/exit_status.h"
#include "text/shown_text.h"
#include "text/text.h"

namespace sidstar {
namespace {

// In the order of the enumerators, so a position here is also the index into a count array.
// ProcedureDiffSummary relies on that and on kMoved being last.
constexpr ChangeKind kAllKinds[] = {ChangeKind::kChanged, ChangeKind::kRenumbered,
                                    ChangeKind::kRemoved, ChangeKind::kAdded, ChangeKind::kMoved};

std::string Place(std::string_view side, const ChangeSide& at) {
  return std::string(side) + " " + ControlBytesEscaped(at.source) + ":" + DecimalText(at.line);
}

// A side that is absent is left out together with the comma. The result brings its own leading
// blank, so callers append it directly. At least one side has to be there, or the brackets stay
// empty.
std::string Places(const std::optional<ChangeSide>& old_side,
                   const std::optional<ChangeSide>& new_side) {
  std::string places;
  if (old_side) places = Place("old", *old_side);
  if (old_side && new_side) places += ", ";
  if (new_side) places += Place("new", *new_side);
  return " (" + places + ")";
}

std::string Places(const Change& change) { return Places(change.old_side, change.new_side); }

// An empty list adds nothing, not even its label, and the comma depends on what is already in
// `out`. NEW, GONE and Y in the three lists give: inserted "NEW", removed "GONE", moved "Y".
void AppendNames(std::string& out, std::string_view what, const std::vector<std::string>& names) {
  if (names.empty()) return;
  if (!out.empty()) out += ", ";
  out.append(what);
  for (const std::string& name : names) out.append(" ").append(Quoted(name));
}

// To be called only when the points are known to differ. With all three lists empty, order or
// count is then the difference that remains, and the fallback says so; for equal points it would
// be untrue.
std::string EditsText(const PointEdits& edits) {
  std::string text;
  AppendNames(text, "inserted", edits.inserted);
  AppendNames(text, "removed", edits.removed);
  AppendNames(text, "moved", edits.moved);
  return text.empty() ? "points reordered or repeated" : text;
}

std::string MovedLine(const Change& change) {
  char distance[32];
  // Two decimals suffice for the threshold: a distance of kMovedNm or more does not print as 0.00.
  std::snprintf(distance, sizeof distance, "%.2f NM", change.distance_nm);
  return "  moved point " + Quoted(change.point_name) + ": " + distance + Places(change);
}

std::string ChangeLine(const Change& change) {
  // Has to come first: a moved point has a null `kind`, which is dereferenced below.
  if (change.change == ChangeKind::kMoved) return MovedLine(change);
  std::string line = "  " + std::string(ChangeName(change.change)) + " ";
  line += std::string(change.kind->name) + " ";
  if (change.change == ChangeKind::kRenumbered) line += Quoted(change.old_id) + " -> ";
  line += Quoted(change.id) + " runway " + Quoted(change.runway);
  // Removed and added lines have no counterpart to compare with, so they pass both branches and
  // get no text about points.
  if (change.change == ChangeKind::kChanged ||
      (change.change == ChangeKind::kRenumbered && change.points_changed)) {
    line += ": " + EditsText(change.edits);
  } else if (change.change == ChangeKind::kRenumbered) {
    line += ": same points";
  }
  return line + Places(change);
}

// The procedure level: heads, their lines not kept, then the moved points.
class ProcedureTextSink : public DiffSink {
 public:
  explicit ProcedureTextSink(std::ostream& out) : out_(out) {}

  // Writes the airport's heading, so it has to run before Airport does for the same key.
  void Procedures(std::string_view airport,
                  std::span<const std::shared_ptr<const ProcedureChange>> procedures) override {
    ++airports_;
    out_ << ControlBytesEscaped(airport) << "\n";
    for (const auto& procedure : procedures) {
      const ProcedureOutline& outline = procedure->outline;
      ++counts_[static_cast<int>(outline.change)];
      out_ << "  " << ProcedureHead(outline) << Places(outline.old_side, outline.new_side) << "\n";
      for (const LineDetail& detail : procedure->details) {
        out_ << "    " << LineDetailText(detail) << Places(detail.old_side, detail.new_side)
             << "\n";
      }
    }
  }

  // Prints no heading and relies on the one from Procedures. Changes other than moves are skipped
  // because the procedure heads and details have already told them.
  void Airport(std::string_view, std::span<const Change> changes) override {
    for (const Change& change : changes) {
      if (change.change != ChangeKind::kMoved) continue;
      ++moved_;
      out_ << MovedLine(change) << "\n";
    }
  }

  uint64_t airports_ = 0;
  // Indexed by ChangeKind without a slot for kMoved, which a procedure's outline does not take;
  // moved points have their own counter.
  uint64_t counts_[4] = {};
  uint64_t moved_ = 0;

 private:
  std::ostream& out_;
};

// Leaves Procedures at its empty default, so what arrives there is dropped and the heading comes
// from Airport.
class TextSink : public DiffSink {
 public:
  explicit TextSink(std::ostream& out) : out_(out) {}

  void Airport(std::string_view airport, std::span<const Change> changes) override {
    ++airports_;
    out_ << ControlBytesEscaped(airport) << "\n";
    for (const Change& change : changes) {
      ++counts_[static_cast<int>(change.change)];
      out_ << ChangeLine(change) << "\n";
    }
  }

  uint64_t airports_ = 0;
  uint64_t counts_[5] = {};

 private:
  std::ostream& out_;
};

}  // namespace

// The parameter is a reference to an array of exactly five counts, so the four counts of the
// procedure level do not compile here.
std::string DiffSummary(uint64_t airports, const uint64_t (&counts)[5]) {
  std::string text = DecimalText(airports) + (airports == 1 ? " airport" : " airports");
  text += " changed:";
  for (const ChangeKind kind : kAllKinds) {
    text += (kind == ChangeKind::kChanged ? " " : ", ") +
            DecimalText(counts[static_cast<int>(kind)]) + " " + std::string(ChangeName(kind));
  }
  return text;
}

std::string ProcedureHead(const ProcedureOutline& outline) {
  std::string head =
      std::string(ChangeName(outline.change)) + " " + std::string(outline.kind->name) + " ";
  if (outline.change == ChangeKind::kRenumbered) head += Quoted(outline.old_name) + " -> ";
  head += Quoted(outline.name) + ":";
  // All lines of an added or removed procedure share one fate, so a single number replaces the
  // breakdown.
  if (outline.change == ChangeKind::kAdded || outline.change == ChangeKind::kRemoved) {
    const LineFate fate =
        outline.change == ChangeKind::kAdded ? LineFate::kAdded : LineFate::kRemoved;
    const uint64_t lines = outline.lines[static_cast<int>(fate)];
    return head + " " + DecimalText(lines) +
           (lines == 1 ? " runway or transition" : " runways and transitions");
  }
  bool first = true;
  for (const LineFate fate : {LineFate::kKept, LineFate::kChanged, LineFate::kAdded,
                              LineFate::kRemoved, LineFate::kRunwayRenamed}) {
    const uint64_t lines = outline.lines[static_cast<int>(fate)];
    // Fates without a line are left out: counts of 3, 1, 0, 0 and 2 read "kept 3, changed 1,
    // runway renamed 2".
    if (lines == 0) continue;
    head += (first ? " " : ", ") + std::string(LineFateName(fate)) + " " + DecimalText(lines);
    first = false;
  }
  return head;
}

std::string LineDetailText(const LineDetail& detail) {
  std::string line = std::string(LineFateName(detail.fate)) + " " + Quoted(detail.id) + " runway ";
  if (detail.fate == LineFate::kRunwayRenamed) line += Quoted(detail.old_runway) + " -> ";
  line += Quoted(detail.runway);
  if (detail.fate == LineFate::kChanged) line += ": " + EditsText(detail.edits);
  return line;
}

// The total is summed here, so it agrees with the parts in the brackets. One airport with counts
// 2, 0, 1, 0 and one moved point gives "1 airport changed: 3 procedures (2 changed, 0 renumbered,
// 1 removed, 0 added), 1 point moved".
std::string ProcedureDiffSummary(uint64_t airports, const uint64_t (&counts)[4], uint64_t moved) {
  uint64_t procedures = 0;
  for (const uint64_t count : counts) procedures += count;
  std::string text = DecimalText(airports) + (airports == 1 ? " airport" : " airports") +
                     " changed: " + DecimalText(procedures) +
                     (procedures == 1 ? " procedure (" : " procedures (");
  for (int kind = 0; kind < 4; ++kind) {
    text += (kind == 0 ? "" : ", ") + DecimalText(counts[kind]) + " " +
            std::string(ChangeName(kAllKinds[kind]));
  }
  return text + "), " + DecimalText(moved) + (moved == 1 ? " point" : " points") + " moved";
}

void ReportUnknownDiffAirport(std::ostream& err, std::string_view airport_key) {
  err << "no SID or STAR source file in either tree has the airport key " << Quoted(airport_key)
      << "\n";
}

int WriteDiffText(Platform& old_tree, Platform& new_tree,
                  std::optional<std::string_view> airport_key, DiffLevel level, std::ostream& out,
                  std::ostream& err) {
  TextSink lines(out);
  ProcedureTextSink procedures(out);
  // The cast gives both branches a common type; two sinks related only through their base would
  // not compile in one conditional expression.
  DiffSink& sink = level == DiffLevel::kLines ? static_cast<DiffSink&>(lines) : procedures;
  // The sink prints during this call. If it throws, the airports already handled have been written
  // and no summary follows.
  const uint64_t seen = DiffCycles(old_tree, new_tree, airport_key, sink);
  // `seen` counts airports present on either side, changed or not. A known airport without changes
  // therefore goes on to a summary of zeros, and only an unknown key ends here.
  if (airport_key && seen == 0) {
    ReportUnknownDiffAirport(err, *airport_key);
    return kExitFailure;
  }
  const uint64_t airports = level == DiffLevel::kLines ? lines.airports_ : procedures.airports_;
  out << (level == DiffLevel::kLines
              ? DiffSummary(lines.airports_, lines.counts_)
              : ProcedureDiffSummary(procedures.airports_, procedures.counts_, procedures.moved_))
      << "\n";
  // Failure here means that differences were found, as with the usual diff tools.
  return airports == 0 ? kExitSuccess : kExitFailure;
}

}  // namespace sidstar
