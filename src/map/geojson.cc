#include "map/geojson.h"

#include <string>

#include "check/check_report.h"
#include "geo/geo.h"
#include "map/map_sources.h"
#include "map/point_warnings.h"
#include "map/source_text.h"
#include "platform/errors.h"
#include "platform/exit_status.h"
#include "text/text.h"

namespace sidstar {
namespace {

constexpr std::string_view kCollectionStart = "{\"type\":\"FeatureCollection\",\"features\":[";

// Text is handed to the stream in pieces of about this size.
constexpr size_t kPieceSize = 64 * 1024;

void AppendDecimal(std::string& out, uint64_t value) {
  char digits[kMaxDecimalDigits];
  out.append(digits, WritePaddedDecimal(digits, value, 0));
}

// [longitude, latitude] from the fields' own digits, so a reader gets the
// very numbers the run writes.
void AppendPosition(std::string& out, const PointFields& fields) {
  out.push_back('[');
  AppendDegreesText(out, fields.longitude);
  out.push_back(',');
  AppendDegreesText(out, fields.latitude);
  out.push_back(']');
}

// Features are separated by a comma and a line break, one per line. Their
// text is gathered and handed to the stream in large pieces: a stream
// insertion for every bit of a feature cost more than building it.
class FeatureSink {
 public:
  explicit FeatureSink(std::ostream& out) : out_(out) { text_.reserve(2 * kPieceSize); }

  std::string& Begin() {
    text_.append(first_ ? "\n" : ",\n");
    first_ = false;
    return text_;
  }

  // The text gathered so far, to add to.
  std::string& text() { return text_; }

  // Hands the text on once there is a piece of it, so that memory stays
  // bounded however long a feature grows.
  void Pass() {
    if (text_.size() >= kPieceSize) Drain();
  }

  // Hands all text gathered on to the stream.
  void Drain() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }

 private:
  std::ostream& out_;
  std::string text_;
  bool first_ = true;
};

// The properties every feature of a source shares, up to the line's
// number: the same for all of its features, so built once.
std::string SourceProperties(const MapSource& source, const TextReading& read) {
  std::string text = "\"airport\":";
  AppendJsonString(text, source.names.airport_key, read);
  text.append(",\"kind\":\"").append(source.kind.name).append("\",\"source\":");
  AppendJsonString(text, source.names.source_path, read);
  return text.append(",\"line\":");
}

// One LineString Feature per procedure. RFC 7946 wants two positions or
// more, so the first is held back until a second comes.
class LineStrings : public PlacedVisitor {
 public:
  LineStrings(std::string_view properties, FeatureSink& sink, const TextReading& read)
      : properties_(properties), sink_(sink), read_(read) {}

  void Procedure(const SourceProcedure& procedure) override {
    Finish();
    std::string& out = sink_.Begin();
    out.append("{\"type\":\"Feature\",\"properties\":{").append(properties_);
    AppendDecimal(out, procedure.line);
    out.append(",\"id\":");
    AppendJsonString(out, procedure.id, read_);
    out.append(",\"runway\":");
    AppendJsonString(out, procedure.runway, read_);
    out.append("},\"geometry\":");
    open_ = true;
    positions_ = 0;
  }

  void Point(const PlacedPoint& point) override {
    if (!point.position) return;
    if (++positions_ == 1) {
      held_.clear();
      AppendPosition(held_, point.source.fields);
      return;
    }
    std::string& out = sink_.text();
    if (positions_ == 2) {
      out.append("{\"type\":\"LineString\",\"coordinates\":[").append(held_);
    }
    out.push_back(',');
    AppendPosition(out, point.source.fields);
    sink_.Pass();
  }

  // Closes the open Feature, also after a failed read, so the collection
  // stays well formed.
  void Finish() {
    if (!open_) return;
    sink_.text().append(positions_ >= 2 ? "]}}" : "null}");
    sink_.Pass();
    open_ = false;
  }

 private:
  std::string_view properties_;
  FeatureSink& sink_;
  const TextReading& read_;
  bool open_ = false;  // while a Feature is open
  uint64_t positions_ = 0;
  std::string held_;
};

class Points : public PlacedVisitor {
 public:
  Points(std::string_view properties, FeatureSink& sink, const TextReading& read)
      : properties_(properties), sink_(sink), read_(read) {}

  // The procedure's Id goes into each of its points, escaped once here.
  void Procedure(const SourceProcedure& procedure) override {
    id_.clear();
    AppendJsonString(id_, procedure.id, read_);
  }

  void Point(const PlacedPoint& point) override {
    if (!point.position) return;
    std::string& out = sink_.Begin();
    out.append("{\"type\":\"Feature\",\"properties\":{\"name\":");
    AppendJsonString(out, point.source.fields.name, read_);
    out.append(",\"procedure\":").append(id_).append(",\"sequence\":");
    AppendDecimal(out, point.source.sequence);
    out.push_back(',');
    out.append(properties_);
    AppendDecimal(out, point.source.line);
    if (!point.warning.empty()) {
      out.append(",\"warning\":");
      AppendJsonString(out, point.warning, read_);
    }
    out.append("},\"geometry\":{\"type\":\"Point\",\"coordinates\":");
    AppendPosition(out, point.source.fields);
    out.append("}}");
    sink_.Pass();
  }

 private:
  std::string_view properties_;
  FeatureSink& sink_;
  const TextReading& read_;
  std::string id_ = "\"\"";
};

class GeoJsonWriter {
 public:
  GeoJsonWriter(Platform& platform, std::ostream& out, std::ostream& err)
      : platform_(platform),
        read_(ReadingOf(platform)),
        err_(err),
        sink_(out),
        warnings_(platform) {}

  void Source(const MapSource& source) {
    if (!begun_) sink_.text().append(kCollectionStart);
    begun_ = true;
    const std::string& path = source.names.source_path;
    // Each airport is checked once, when the walk first reaches it; only its
    // warnings are held.
    const PointWarnings& warnings = warnings_.Of(source.names.airport_key);
    const std::string properties = SourceProperties(source, read_);
    LineStrings lines(properties, sink_, read_);
    // One open for both passes, so they read the same file.
    SourceReader reader(platform_, path);
    try {
      reader.Open();
      const LeftOut left_out = WalkPlaced(reader, path, warnings, lines);
      lines.Finish();
      // Messages follow the features written before them.
      sink_.Drain();
      ReportLeftOut(err_, path, left_out);
      Points points(properties, sink_, read_);
      reader.Rewind();
      WalkPlaced(reader, path, warnings, points);
      reader.Close();
    } catch (const EInOutError& error) {
      lines.Finish();
      sink_.Drain();
      err_ << ControlBytesEscaped(path) << ": cannot be read (" << error.Message() << ")\n";
      failed_ = true;
    }
  }

  // The collection goes on without the folder, and stays well formed; the
  // status says it is not whole.
  void Unlisted(std::string_view folder, const std::string& message) {
    sink_.Drain();
    ReportUnlisted(err_, folder, message);
    failed_ = true;
  }

  int Finish() {
    if (!begun_) sink_.text().append(kCollectionStart);
    sink_.text().append("\n]}\n");
    sink_.Drain();
    return failed_ ? kExitFailure : kExitSuccess;
  }

  bool Begun() const { return begun_; }
  bool Failed() const { return failed_; }

 private:
  Platform& platform_;
  TextReading read_;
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
