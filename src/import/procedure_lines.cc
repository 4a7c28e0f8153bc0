/*
 * Gathers one procedure as parts, its own fixes first and then one part for each transition, and
 * multiplies them by the runways only when it is moved out. Begin has to come before everything
 * else, and again after MoveTo, which leaves no part to add to or ask about.
 */
#include "import/procedure_lines.h"

#include <algorithm>

#include "import/source_lines.h"

namespace sidstar {

void ProcedureLines::Begin(std::string_view name, std::vector<std::string> runways, uint64_t line) {
  name_.assign(name);
  runways_ = std::move(runways);
  parts_.assign(1, Part{name_, line, {}});
  in_transition_ = false;
}

void ProcedureLines::BeginTransition(std::string_view name, uint64_t line) {
  std::string id = name_;
  id.append(".").append(name);
  parts_.push_back(Part{std::move(id), line, {}});
  in_transition_ = true;
}

std::string ProcedureLines::HeaderTooLong() const {
  // Runways must not be empty, or this would dereference the end iterator. The longest runway
  // gives the longest header, so one check covers them all.
  const auto longest = std::max_element(
      runways_.begin(), runways_.end(),
      [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  return HeaderLineTooLong(parts_.back().id, *longest);
}

uint64_t ProcedureLines::Points() const {
  uint64_t points = 0;
  for (const Part& part : parts_) points += part.points.size();
  // Three own fixes and two in a transition, for two runways, are (3 + 2) * 2 = 10.
  return points * runways_.size();
}

void ProcedureLines::AddFix(ModelPoint fix) {
  Part& part = in_transition_ ? parts_.back() : parts_.front();
  part.points.push_back(std::move(fix));
}

void ProcedureLines::MoveTo(std::vector<ModelLine>& lines, std::vector<uint64_t>& starts) {
  for (Part& part : parts_) {
    for (size_t i = 0; i < runways_.size(); ++i) {
      // The last runway takes the points themselves; the others, copies.
      const bool last = i + 1 == runways_.size();
      lines.push_back(ModelLine{part.id, runways_[i], {}});
      // Moving any earlier would leave the remaining runways without points.
      lines.back().points = last ? std::move(part.points) : part.points;
      starts.push_back(part.line);
    }
  }
  parts_.clear();
}

}  // namespace sidstar
