#include "diff/diff_text.h"

#include <cstdio>
#include <string>

#include "platform/exit_status.h"
#include "platform/notice_text.h"
#include "text/text.h"

namespace sidstar {
namespace {

constexpr ChangeKind kAllKinds[] = {ChangeKind::kChanged, ChangeKind::kRenumbered,
                                    ChangeKind::kRemoved, ChangeKind::kAdded, ChangeKind::kMoved};

// Fields in quotes, their control bytes shown as "?" so that a change stays
// on one line.
std::string Shown(std::string_view field) {
  return "\"" + OneLineNotice(std::string(field)) + "\"";
}

std::string Place(std::string_view side, const ChangeSide& at) {
  return std::string(side) + " " + OneLineNotice(at.source) + ":" + DecimalText(at.line);
}

std::string Places(const Change& change) {
  std::string places;
  if (change.old_side) places = Place("old", *change.old_side);
  if (change.old_side && change.new_side) places += ", ";
  if (change.new_side) places += Place("new", *change.new_side);
  return " (" + places + ")";
}

void AppendNames(std::string& out, std::string_view what, const std::vector<std::string>& names) {
  if (names.empty()) return;
  if (!out.empty()) out += ", ";
  out.append(what);
  for (const std::string& name : names) out += " " + Shown(name);
}

std::string EditsText(const PointEdits& edits) {
  std::string text;
  AppendNames(text, "inserted", edits.inserted);
  AppendNames(text, "removed", edits.removed);
  AppendNames(text, "moved", edits.moved);
  return text.empty() ? "points reordered or repeated" : text;
}

std::string ChangeLine(const Change& change) {
  std::string line = "  " + std::string(ChangeName(change.change)) + " ";
  if (change.change == ChangeKind::kMoved) {
    char distance[32];
    std::snprintf(distance, sizeof distance, "%.2f NM", change.distance_nm);
    return line + "point " + Shown(change.point_name) + ": " + distance + Places(change);
  }
  line += std::string(change.kind->name) + " ";
  if (change.change == ChangeKind::kRenumbered) line += Shown(change.old_id) + " -> ";
  line += Shown(change.id) + " runway " + Shown(change.runway);
  if (change.change == ChangeKind::kChanged ||
      (change.change == ChangeKind::kRenumbered && change.points_changed)) {
    line += ": " + EditsText(change.edits);
  } else if (change.change == ChangeKind::kRenumbered) {
    line += ": same points";
  }
  return line + Places(change);
}

class TextSink : public DiffSink {
 public:
  explicit TextSink(std::ostream& out) : out_(out) {}

  void Airport(std::string_view airport, std::span<const Change> changes) override {
    ++airports_;
    out_ << OneLineNotice(std::string(airport)) << "\n";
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

std::string DiffSummary(uint64_t airports, const uint64_t (&counts)[5]) {
  std::string text = DecimalText(airports) + (airports == 1 ? " airport" : " airports");
  text += " changed:";
  for (const ChangeKind kind : kAllKinds) {
    text += (kind == ChangeKind::kChanged ? " " : ", ") +
            DecimalText(counts[static_cast<int>(kind)]) + " " + std::string(ChangeName(kind));
  }
  return text;
}

void ReportUnknownDiffAirport(std::ostream& err, std::string_view airport_key) {
  err << "no SID or STAR source file in either tree has the airport key " << Shown(airport_key)
      << "\n";
}

int WriteDiffText(Platform& old_tree, Platform& new_tree,
                  std::optional<std::string_view> airport_key, std::ostream& out,
                  std::ostream& err) {
  TextSink sink(out);
  const uint64_t seen = DiffCycles(old_tree, new_tree, airport_key, sink);
  if (airport_key && seen == 0) {
    ReportUnknownDiffAirport(err, *airport_key);
    return kExitFailure;
  }
  out << DiffSummary(sink.airports_, sink.counts_) << "\n";
  return sink.airports_ == 0 ? kExitSuccess : kExitFailure;
}

}  // namespace sidstar
