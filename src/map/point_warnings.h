// The points a map marks: those `sidstar --check` warns of where they lie on
// the globe, each with the check's own text, so that the map, the GeoJSON
// and the review pages mark what the check reports and nothing else.
#ifndef SIDSTAR_MAP_POINT_WARNINGS_H_
#define SIDSTAR_MAP_POINT_WARNINGS_H_

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "check/airport_check.h"
#include "platform/platform.h"

namespace sidstar {

// The check's warnings about points on the globe, by source path and line.
class PointWarnings : public FindingSink {
 public:
  // Keeps a warning that carries a position; the first of a line stands.
  void Add(const Finding& finding) override;
  void EndPass(const PassSummary&) override {}

  // The warning about the point at `line` of `path`, or the empty text.
  std::string_view At(std::string_view path, uint64_t line) const;

  bool empty() const { return by_place_.empty(); }
  void clear() { by_place_.clear(); }

 private:
  // By path, then by line.
  std::map<std::string, std::map<uint64_t, std::string>, std::less<>> by_place_;
};

// The point warnings of every airport a walk has reached, for a walk that
// goes through the sources airport by airport in each pass: an airport is
// checked, its SID and STAR files together, when the walk first reaches it,
// and not again in the next pass. Only the warnings are held, so memory
// grows with them and with the keys seen, not with the data.
class AirportWarnings {
 public:
  // Lists the source folders through `platform` (AirportChecker).
  explicit AirportWarnings(Platform& platform) : checker_(platform) {}

  // Warnings that hold those of the airport whose key equals `key` under
  // ASCII case folding; checks it unless it was checked before.
  const PointWarnings& Of(std::string_view key);

 private:
  AirportChecker checker_;
  std::unordered_set<std::string> checked_;  // folded keys
  PointWarnings warnings_;
};

// The point warnings of the one airport `key`, from CheckAirport.
PointWarnings PointWarningsOf(Platform& platform, std::string_view key);

}  // namespace sidstar

#endif  // SIDSTAR_MAP_POINT_WARNINGS_H_
