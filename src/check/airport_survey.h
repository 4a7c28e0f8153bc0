// What the check learns about one airport from the line walk of its files,
// and the findings that need the whole airport: points astray from it (the
// slip rule), a fix placed in two places, and one Id and runway listed twice
// with different points.
#ifndef SIDSTAR_CHECK_AIRPORT_SURVEY_H_
#define SIDSTAR_CHECK_AIRPORT_SURVEY_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_rules.h"
#include "check/source_check.h"
#include "geo/geo.h"

namespace sidstar {

// Two placements of one fix farther apart than this are reported: real data
// places a fix exactly alike wherever it occurs.
constexpr double kFixPlacementToleranceNm = 0.01;

// The survey keeps at most this many points of an airport, so memory stays
// bounded however large a file is; real airports have a few thousand.
constexpr size_t kMaxSurveyedPoints = size_t{1} << 16;

// A finding of the whole airport, at a line of one of its files.
struct SurveyFinding {
  size_t file;  // index in the order BeginFile was called
  uint64_t line;
  CheckRule rule;
  std::string text;                  // the hint included, after "; "
  std::optional<GeoPoint> position;  // of the point, when it is about one on the globe
  std::string_view hint;             // the hint that ends `text`, if any (static text)
};

class AirportSurvey : public LineSurvey {
 public:
  // The next file's procedures and points follow; `pass` tells SID from STAR
  // files (an Id listed in both is no repetition), `path` names the file in
  // findings.
  void BeginFile(std::string_view pass, std::string_view path);

  void Procedure(uint64_t line, const HeaderFields& header) override;
  void Point(uint64_t line, const PointFields& point, std::optional<GeoPoint> position) override;

  // The airport's findings, ordered by file and line. Call once, after the
  // last file.
  std::vector<SurveyFinding> Judge() const;

 private:
  struct SurveyedPoint {
    uint32_t procedure;
    uint64_t line;
    std::string name;
    std::string latitude;
    std::string longitude;
    std::optional<GeoPoint> position;  // when both fields read as degrees
  };
  struct SurveyedProcedure {
    size_t file;
    uint64_t line;
    std::string key;  // pass, Id and runway
    uint64_t points_hash;
  };

  std::string PlaceText(size_t point) const;
  void JudgePositions(std::optional<GeoPoint> reference, std::vector<bool>& astray,
                      std::vector<SurveyFinding>& findings) const;
  void JudgeFixes(const std::vector<bool>& astray, std::vector<SurveyFinding>& findings) const;
  void JudgeProcedures(std::vector<SurveyFinding>& findings) const;
  std::vector<bool> Linked(const std::optional<GeoPoint>& reference) const;

  std::vector<std::string> paths_;
  std::vector<std::string> passes_;
  std::vector<SurveyedProcedure> procedures_;
  std::vector<SurveyedPoint> points_;
  bool overflow_reported_ = false;
  std::vector<SurveyFinding> overflow_;
};

// A distance in NM as a consistency finding shows it: two decimals, rounded
// up, without trailing zeros ("7.2", "0.02").
std::string HundredthsUp(double distance_nm);

}  // namespace sidstar

#endif  // SIDSTAR_CHECK_AIRPORT_SURVEY_H_
