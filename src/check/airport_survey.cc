/*
 * Gathers an airport's procedures and points while its files are walked, then judges them
 * together. Calls must follow source order, since a procedure attaches to the last file begun and
 * a point to the last procedure. Judge first builds a reference from the positions and marks the
 * points astray from it, then compares fixes without those points, then compares procedures, and
 * sorts the findings by file and line. Points refer to procedures, and procedures to files, by
 * index, so the vectors can grow without breaking the links.
 */
#include "check/airport_survey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "check/check_report.h"
#include "geo/plausibility.h"
#include "geo/slip_rule.h"
#include "text/text.h"

namespace sidstar {
namespace {

// FNV-1a: tells two point sequences apart; a collision would only hide one
// repetition finding.
uint64_t Mix(uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) {
    // Without the cast a negative char would be sign-extended and flip the upper 56 bits too,
    // making the hash depend on whether char is signed.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}
constexpr uint64_t kHashStart = 14695981039346656037ull;

}  // namespace

void AirportSurvey::BeginFile(std::string_view pass, std::string_view path) {
  // Both vectors grow together: one index gives a file's path and its pass.
  paths_.emplace_back(path);
  passes_.emplace_back(pass);
}

void AirportSurvey::Procedure(uint64_t line, const HeaderFields& header) {
  std::string key = passes_.back();
  // JudgeProcedures cuts the Id and runway back out at these line feeds, so the layout must change
  // in both places.
  key.append("\n").append(header.id).append("\n").append(header.runway);
  procedures_.push_back({paths_.size() - 1, line, std::move(key), kHashStart});
}

void AirportSurvey::Point(uint64_t line, const PointFields& point,
                          std::optional<GeoPoint> position) {
  // Needs an earlier Procedure call; back() of an empty vector is undefined.
  SurveyedProcedure& procedure = procedures_.back();
  for (const std::string_view part : {point.name, point.latitude, point.longitude}) {
    // The separator keeps field borders in the hash: without it "AB", "1" and "A", "B1" would mix
    // alike. The texts are hashed, not the degrees, so the same place written differently counts
    // as different.
    procedure.points_hash = Mix(Mix(procedure.points_hash, part), "|");
  }
  procedure.points_hash = Mix(procedure.points_hash, "\n");
  // Tested after the hash is updated, so procedures past the limit can still be compared. Point
  // 65537 is the first one not kept, and the only one to add a finding.
  if (points_.size() >= kMaxSurveyedPoints) {
    if (!overflow_reported_) {
      overflow_.push_back({paths_.size() - 1,
                           line,
                           CheckRule::kSurveyLimit,
                           "the airport has more than " + DecimalText(kMaxSurveyedPoints) +
                               " points; positions from here on are not surveyed",
                           std::nullopt,
                           {}});
    }
    overflow_reported_ = true;
    return;
  }
  points_.push_back({static_cast<uint32_t>(procedures_.size() - 1), line, std::string(point.name),
                     std::string(point.latitude), std::string(point.longitude), position});
}

std::vector<SurveyFinding> AirportSurvey::Judge() const {
  PositionSample sample;
  for (const SurveyedPoint& point : points_) {
    // A position off the globe cannot be near any airport and would only distort the reference.
    if (point.position && InRange(*point.position)) sample.Add(*point.position);
  }
  std::vector<SurveyFinding> findings = overflow_;
  std::vector<bool> astray(points_.size(), false);
  // Must run before JudgeFixes, which reads the marks set in `astray`.
  JudgePositions(ReferenceOf(sample), astray, findings);
  JudgeFixes(astray, findings);
  JudgeProcedures(findings);
  // Stable, so findings on one line keep the order in which they were added: limit, position, fix,
  // procedure.
  std::stable_sort(findings.begin(), findings.end(),
                   [](const SurveyFinding& a, const SurveyFinding& b) {
                     return a.file != b.file ? a.file < b.file : a.line < b.line;
                   });
  return findings;
}

// Splits each procedure's points on the globe into runs at legs longer than
// kLinkingLegNm; a run with a point near the reference links all of its
// points. Points off the globe or unplaced are passed over.
std::vector<bool> AirportSurvey::Linked(const std::optional<GeoPoint>& reference) const {
  std::vector<bool> linked(points_.size(), false);
  if (!reference) return linked;
  auto placed = [&](size_t i) { return points_[i].position && InRange(*points_[i].position); };
  size_t run_begin = 0;
  bool run_linked = false;
  size_t previous = points_.size();  // the last placed point of the run
  auto close_run = [&](size_t end) {
    // The flag is written only when the run ends, so points before the first near one get it too.
    // Unplaced points take the flag of the run they follow.
    for (size_t k = run_begin; k < end; ++k) linked[k] = run_linked;
  };
  // Each latitude's cosine is taken once, not in every distance it is in.
  const double reference_cos = LatitudeCosine(reference->latitude);
  double previous_cos = 0;
  for (size_t i = 0; i < points_.size(); ++i) {
    if (!placed(i)) continue;
    const GeoPoint position = *points_[i].position;
    const double position_cos = LatitudeCosine(position.latitude);
    // An index of points_.size() means no placed point yet. The first point then counts as a new
    // procedure, and `||` below stops before points_[previous] is read.
    const bool same_procedure =
        previous < points_.size() && points_[previous].procedure == points_[i].procedure;
    if (!same_procedure || DistanceNm(*points_[previous].position, previous_cos, position,
                                      position_cos) > kLinkingLegNm) {
      close_run(i);
      run_begin = i;
      run_linked = false;
    }
    // One near point is enough: if A is near and short legs lead on to B and C, C is linked even
    // when it lies beyond kFarFromAirportNm itself.
    run_linked = run_linked ||
                 DistanceNm(position, position_cos, *reference, reference_cos) <= kFarFromAirportNm;
    previous = i;
    previous_cos = position_cos;
  }
  // No later point closes the last run.
  close_run(points_.size());
  return linked;
}

void AirportSurvey::JudgePositions(std::optional<GeoPoint> reference, std::vector<bool>& astray,
                                   std::vector<SurveyFinding>& findings) const {
  const std::vector<bool> linked = Linked(reference);
  for (size_t i = 0; i < points_.size(); ++i) {
    const SurveyedPoint& point = points_[i];
    if (!point.position) continue;
    const bool on_globe = InRange(*point.position);
    const PointSetting setting{reference, linked[i]};
    PointJudgement judgement =
        JudgePoint(point.latitude, point.longitude, *point.position, setting);
    if (judgement.fault == PointFault::kNone) continue;
    // Marked for either fault, off the globe or far away, so JudgeFixes neither compares this
    // point nor measures others against it.
    astray[i] = true;
    const std::string_view hint = HintText(judgement.hint);
    if (!hint.empty()) judgement.text.append("; ").append(hint);
    findings.push_back(
        {procedures_[point.procedure].file, point.line,
         judgement.fault == PointFault::kOffGlobe ? CheckRule::kOffGlobe : CheckRule::kPointAstray,
         std::move(judgement.text), on_globe ? point.position : std::nullopt, hint});
  }
}

std::string AirportSurvey::PlaceText(size_t point) const {
  return paths_[procedures_[points_[point].procedure].file] + ":" +
         DecimalText(points_[point].line);
}

void AirportSurvey::JudgeFixes(const std::vector<bool>& astray,
                               std::vector<SurveyFinding>& findings) const {
  // Where each fix is first placed; an astray point places nothing, so one
  // slip is reported once, with its hint.
  std::unordered_map<std::string_view, size_t> first_places;
  // The keys are views into the names in points_, valid because nothing changes points_ while
  // judging.
  first_places.reserve(points_.size());
  for (size_t i = 0; i < points_.size(); ++i) {
    const SurveyedPoint& point = points_[i];
    if (astray[i] || point.name.empty() || !point.position || !InRange(*point.position)) continue;
    // Later uses never replace the first, so small steps cannot add up unseen: at 0, 0.008 and
    // 0.016 NM along a line, the third is reported although each step is within the tolerance.
    const auto [first, fresh] = first_places.try_emplace(point.name, i);
    if (fresh) continue;
    // The same place, as nearly always: no distance to measure.
    const GeoPoint place = *points_[first->second].position;
    if (point.position->latitude == place.latitude &&
        point.position->longitude == place.longitude) {
      continue;
    }
    const double distance = DistanceNm(*point.position, place);
    if (distance <= kFixPlacementToleranceNm) continue;
    findings.push_back({procedures_[point.procedure].file,
                        point.line,
                        CheckRule::kFixPlacedApart,
                        "fix " + Quoted(point.name) + " lies " + HundredthsUp(distance) +
                            " NM from where " + PlaceText(first->second) + " places it",
                        point.position,
                        {}});
  }
}

void AirportSurvey::JudgeProcedures(std::vector<SurveyFinding>& findings) const {
  std::unordered_map<std::string_view, size_t> first_listings;
  first_listings.reserve(procedures_.size());
  for (size_t i = 0; i < procedures_.size(); ++i) {
    const SurveyedProcedure& procedure = procedures_[i];
    const auto [first, fresh] = first_listings.try_emplace(procedure.key, i);
    // Each listing is compared with the first only: with points A, B, A the second is reported,
    // with A, B, B the second and the third.
    if (fresh || procedures_[first->second].points_hash == procedure.points_hash) continue;
    const SurveyedProcedure& earlier = procedures_[first->second];
    // For a key "X\nABC\n27", id_start is 2 and runway_start 6; the Id has 6 - 1 - 2 = 3
    // characters, "ABC", and the runway is the rest, "27".
    const size_t id_start = procedure.key.find('\n') + 1;
    const size_t runway_start = procedure.key.find('\n', id_start) + 1;
    std::string text = "procedure Id ";
    text.append(
        Quoted(std::string_view(procedure.key).substr(id_start, runway_start - 1 - id_start)));
    text.append(" with runway ")
        .append(Quoted(std::string_view(procedure.key).substr(runway_start)));
    text.append(" is also listed at ").append(paths_[earlier.file]).append(":");
    text.append(DecimalText(earlier.line)).append(" with other points; which one is meant?");
    findings.push_back({procedure.file,
                        procedure.line,
                        CheckRule::kProcedureListedTwice,
                        std::move(text),
                        std::nullopt,
                        {}});
  }
}

std::string HundredthsUp(double distance_nm) {
  char text[48];
  // Rounding up keeps a distance just over the 0.01 tolerance from being shown as 0.01: 0.0101
  // becomes 1.01, then 2, then "0.02".
  std::snprintf(text, sizeof text, "%.2f", std::ceil(distance_nm * 100) / 100);
  std::string out = text;
  while (out.back() == '0') out.pop_back();
  // The zeros are stripped no further than the point, so "10.00" becomes "10." and then "10", not
  // "1".
  if (out.back() == '.') out.pop_back();
  return out;
}

}  // namespace sidstar
