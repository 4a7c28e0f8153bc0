#include "map/map_sources.h"

#include "check/check_report.h"
#include "geo/plausibility.h"
#include "platform/errors.h"
#include "platform/path_rules.h"

namespace sidstar {
namespace {

// The position of a point when it can be placed on the globe.
std::optional<GeoPoint> PlaceablePosition(const PointFields& fields) {
  const std::optional<GeoPoint> position = PositionOf(fields.latitude, fields.longitude);
  if (!position || !InRange(*position)) return std::nullopt;
  return position;
}

class SurveyVisitor : public SourceVisitor {
 public:
  explicit SurveyVisitor(PositionSample* airport) : airport_(airport) {}

  void Point(const SourcePoint& point) override {
    const std::optional<GeoPoint> position = PlaceablePosition(point.fields);
    if (!position) {
      if (survey_.left_out++ == 0) survey_.first_left_out = point.line;
      return;
    }
    sample_.Add(*position);
    if (airport_ != nullptr) airport_->Add(*position);
  }

  SourceSurvey Finish() {
    survey_.reference = ReferenceOf(sample_);
    return survey_;
  }

 private:
  PositionSample* airport_;
  PositionSample sample_;
  SourceSurvey survey_;
};

class PlacingVisitor : public SourceVisitor {
 public:
  PlacingVisitor(const std::optional<GeoPoint>& reference, PlacedVisitor& visitor)
      : reference_(reference), visitor_(visitor) {}

  void Procedure(const SourceProcedure& procedure) override { visitor_.Procedure(procedure); }

  void Point(const SourcePoint& point) override {
    std::string warning;
    const std::optional<GeoPoint> position =
        PositionOf(point.fields.latitude, point.fields.longitude);
    if (position) {
      warning = GeoWarning(point.fields.latitude, point.fields.longitude, *position, reference_);
    }
    visitor_.Point(PlacedPoint{point, PlaceablePosition(point.fields), std::move(warning)});
  }

 private:
  const std::optional<GeoPoint>& reference_;
  PlacedVisitor& visitor_;
};

}  // namespace

void ForEachMapSource(
    Platform& platform, std::optional<std::string_view> airport_key,
    const std::function<void(const MapSource&)>& visit,
    const std::function<void(std::string_view folder, const std::string& message)>& unlisted) {
  for (const ProcedureKind* kind : kPasses) {
    bool visiting = false;
    try {
      ForEachSource(platform, *kind, [&](const SourceNames& names) {
        if (airport_key && !FoldedEquals(names.airport_key, *airport_key)) return;
        visiting = true;
        visit(MapSource{*kind, names});
        visiting = false;
      });
    } catch (const Exception& error) {
      if (visiting) throw;
      const std::string_view prefix = kind->source_prefix;
      unlisted(prefix.substr(0, prefix.size() - 1), error.Message());
    }
  }
}

void ReportUnlisted(std::ostream& err, std::string_view folder, const std::string& message) {
  err << ControlBytesEscaped(folder) << ": folder cannot be listed (" << message << ")\n";
}

SourceSurvey SurveySource(SourceReader& reader, PositionSample* airport) {
  SurveyVisitor visitor(airport);
  WalkSource(reader, visitor);
  return visitor.Finish();
}

void ReportLeftOut(std::ostream& err, std::string_view path, const SourceSurvey& survey) {
  if (survey.left_out == 0) return;
  err << ControlBytesEscaped(path) << ": " << Counted(survey.left_out, "point")
      << " left out, whose coordinates are not an optional minus sign and 7 digits or lie "
         "off the globe (first at line "
      << survey.first_left_out << "; sidstar --check tells more)\n";
}

void WalkPlaced(SourceReader& reader, const std::optional<GeoPoint>& reference,
                PlacedVisitor& visitor) {
  PlacingVisitor placing(reference, visitor);
  WalkSource(reader, placing);
}

void ReportUnknownAirport(std::ostream& err, std::string_view airport_key) {
  err << "no SID or STAR source file has the airport key " << Quoted(airport_key) << "\n";
}

}  // namespace sidstar
