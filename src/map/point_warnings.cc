/*
 * Files the check's point warnings under path and then line, and hands them back as views into the
 * stored strings, which clear() or the object's end makes invalid.
 */
#include "map/point_warnings.h"

#include "platform/path_rules.h"

namespace sidstar {

void PointWarnings::Add(const Finding& finding) {
  // A point off the globe is left out of the map; its warning says so
  // elsewhere.
  if (finding.severity != Severity::kWarning || !finding.position) return;
  auto file = by_place_.find(finding.path);
  if (file == by_place_.end()) file = by_place_.try_emplace(std::string(finding.path)).first;
  file->second.try_emplace(finding.line, finding.text);
}

std::string_view PointWarnings::At(std::string_view path, uint64_t line) const {
  const auto file = by_place_.find(path);
  if (file == by_place_.end()) return {};
  const auto found = file->second.find(line);
  return found != file->second.end() ? std::string_view(found->second) : std::string_view();
}

const PointWarnings& AirportWarnings::Of(std::string_view key) {
  // The insert both tests and records the folded key, so a later call with other letter case skips
  // the check and returns the same growing collection.
  if (checked_.insert(Folded(key)).second) checker_.Check(key, warnings_);
  return warnings_;
}

PointWarnings PointWarningsOf(Platform& platform, std::string_view key) {
  PointWarnings warnings;
  CheckAirport(platform, key, warnings);
  return warnings;
}

}  // namespace sidstar
