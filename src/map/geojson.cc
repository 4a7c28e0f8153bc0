#include "map/geojson.h"

#include <string>

#include "check/check_report.h"
#include "geo/geo.h"
#include "map/escaping.h"
#include "map/map_sources.h"
#include "map/point_warnings.h"
#include "platform/errors.h"
#include "platform/exit_status.h"
#include "text/text.h"

namespace sidstar {
namespace {

constexpr std::string_view kCollectionStart = "{\"type\":\"FeatureCollection\",\"features\":[";

// [longitude, latitude] from the fields' own digits, so a reader gets the
// very numbers the run writes.
std::string Position(const PointFields& fields) {
  std::string position = "[";
  position.append(DegreesText(fields.longitude)).append(",");
  return position.append(DegreesText(fields.latitude)).append("]");
}

// Features are separated by a comma and a line break, one per line.
class FeatureSink {
 public:
  explicit FeatureSink(std::ostream& out) : out_(out) {}
  std::ostream& Begin() {
    out_ << (first_ ? "\n" : ",\n");
    first_ = false;
    return out_;
  }

 private:
  std::ostream& out_;
  bool first_ = true;
};

std::string SourceProperties(const MapSource& source, uint64_t line) {
  return "\"airport\":" + JsonString(source.names.airport_key) + ",\"kind\":\"" +
         std::string(source.kind.name) + "\",\"source\":" + JsonString(source.names.source_path) +
         ",\"line\":" + DecimalText(line);
}

// One LineString Feature per procedure. RFC 7946 wants two positions or
// more, so the first is held back until a second comes.
class LineStrings : public PlacedVisitor {
 public:
  LineStrings(const MapSource& source, FeatureSink& sink) : source_(source), sink_(sink) {}

  void Procedure(const SourceProcedure& procedure) override {
    Finish();
    out_ = &sink_.Begin();
    *out_ << "{\"type\":\"Feature\",\"properties\":{" << SourceProperties(source_, procedure.line)
          << ",\"id\":" << JsonString(procedure.id)
          << ",\"runway\":" << JsonString(procedure.runway) << "},\"geometry\":";
    positions_ = 0;
  }

  void Point(const PlacedPoint& point) override {
    if (!point.position) return;
    const std::string position = Position(point.source.fields);
    if (++positions_ == 1) {
      held_ = position;
    } else if (positions_ == 2) {
      *out_ << "{\"type\":\"LineString\",\"coordinates\":[" << held_ << "," << position;
    } else {
      *out_ << "," << position;
    }
  }

  // Closes the open Feature, also after a failed read, so the collection
  // stays well formed.
  void Finish() {
    if (out_ == nullptr) return;
    *out_ << (positions_ >= 2 ? "]}}" : "null}");
    out_ = nullptr;
  }

 private:
  const MapSource& source_;
  FeatureSink& sink_;
  std::ostream* out_ = nullptr;  // while a Feature is open
  uint64_t positions_ = 0;
  std::string held_;
};

class Points : public PlacedVisitor {
 public:
  Points(const MapSource& source, FeatureSink& sink) : source_(source), sink_(sink) {}

  void Procedure(const SourceProcedure& procedure) override { id_ = procedure.id; }

  void Point(const PlacedPoint& point) override {
    if (!point.position) return;
    std::ostream& out = sink_.Begin();
    out << "{\"type\":\"Feature\",\"properties\":{\"name\":" << JsonString(point.source.fields.name)
        << ",\"procedure\":" << JsonString(id_) << ",\"sequence\":" << point.source.sequence << ","
        << SourceProperties(source_, point.source.line);
    if (!point.warning.empty()) out << ",\"warning\":" << JsonString(point.warning);
    out << "},\"geometry\":{\"type\":\"Point\",\"coordinates\":" << Position(point.source.fields)
        << "}}";
  }

 private:
  const MapSource& source_;
  FeatureSink& sink_;
  std::string id_;
};

class GeoJsonWriter {
 public:
  GeoJsonWriter(Platform& platform, std::ostream& out, std::ostream& err)
      : platform_(platform), out_(out), err_(err), sink_(out), warnings_(platform) {}

  void Source(const MapSource& source) {
    if (!begun_) out_ << kCollectionStart;
    begun_ = true;
    const std::string& path = source.names.source_path;
    // An airport's files follow one another in each pass, so it is checked
    // once a pass and only its warnings are held.
    const PointWarnings& warnings = warnings_.Of(source.names.airport_key);
    LineStrings lines(source, sink_);
    // One open for both passes, so they read the same file.
    SourceReader reader(platform_, path);
    try {
      reader.Open();
      ReportLeftOut(err_, path, WalkPlaced(reader, path, warnings, lines));
      lines.Finish();
      Points points(source, sink_);
      reader.Rewind();
      WalkPlaced(reader, path, warnings, points);
      reader.Close();
    } catch (const EInOutError& error) {
      lines.Finish();
      err_ << ControlBytesEscaped(path) << ": cannot be read (" << error.Message() << ")\n";
      failed_ = true;
    }
  }

  // The collection goes on without the folder, and stays well formed; the
  // status says it is not whole.
  void Unlisted(std::string_view folder, const std::string& message) {
    ReportUnlisted(err_, folder, message);
    failed_ = true;
  }

  int Finish() {
    if (!begun_) out_ << kCollectionStart;
    out_ << "\n]}\n";
    return failed_ ? kExitFailure : kExitSuccess;
  }

  bool Begun() const { return begun_; }
  bool Failed() const { return failed_; }

 private:
  Platform& platform_;
  std::ostream& out_;
  std::ostream& err_;
  FeatureSink sink_;
  AirportWarnings warnings_;
  bool begun_ = false;
  bool failed_ = false;
};

}  // namespace

int WriteGeoJson(Platform& platform, std::optional<std::string_view> airport_key, std::ostream& out,
                 std::ostream& err) {
  GeoJsonWriter writer(platform, out, err);
  ForEachMapSource(
      platform, airport_key, [&](const MapSource& source) { writer.Source(source); },
      [&](std::string_view folder, const std::string& message) {
        writer.Unlisted(folder, message);
      });
  if (!writer.Begun() && airport_key && !writer.Failed()) {
    ReportUnknownAirport(err, *airport_key);
    return kExitFailure;
  }
  return writer.Finish();
}

}  // namespace sidstar
