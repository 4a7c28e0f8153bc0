#include "map/svg_map.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "check/check_report.h"
#include "map/escaping.h"
#include "map/map_frame.h"
#include "map/map_sources.h"
#include "platform/errors.h"
#include "platform/exit_status.h"
#include "text/text.h"

namespace sidstar {
namespace {

constexpr double kMapSize = 800;
constexpr double kMargin = 64;
constexpr double kLegendWidth = 380;
constexpr double kLegendLeft = kMapSize + 24;
constexpr double kLegendRow = 18;
constexpr double kLegendRowsTop = 176;
// Points shared by several procedures are labelled once; beyond this many
// distinct points every point is labelled, so memory stays bounded.
constexpr size_t kMaxDistinctPoints = 4096;

constexpr std::string_view kStyle =
    "<style>\n"
    ".sid{stroke:#1f5fbf}.star{stroke:#2e8540}\n"
    "polyline,.key{fill:none;stroke-width:2;stroke-linejoin:round;stroke-opacity:.8}\n"
    "circle{fill:#fff;stroke:#333;stroke-width:1.2}\n"
    "circle.warn{fill:#d7191c;stroke:#7f0000}\n"
    "text{font-size:11px;fill:#222}\n"
    ".label{paint-order:stroke;stroke:#fff;stroke-width:3px;stroke-linejoin:round}\n"
    ".warn-label{fill:#b00000;font-weight:bold}\n"
    ".head{font-size:15px;font-weight:bold}\n"
    "</style>\n";

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string Where(const MapSource& source, uint64_t line) {
  return XmlText(source.names.source_path) + ":" + DecimalText(line);
}

bool IsSid(const MapSource& source) { return &source.kind == &kSidKind; }

// What the map needs before it draws: the airport's centre, the box of the
// points that lie where they should, and the number of legend rows.
class FrameSurvey : public PlacedVisitor {
 public:
  explicit FrameSurvey(GeoPoint centre) : centre_(centre) {}
  void Procedure(const SourceProcedure&) override { ++procedures_; }
  void Point(const PlacedPoint& point) override {
    if (point.position && point.warning.empty()) extent_.Add(ProjectNm(centre_, *point.position));
  }
  const Extent& Box() const { return extent_; }
  uint64_t Procedures() const { return procedures_; }

 private:
  GeoPoint centre_;
  Extent extent_;
  uint64_t procedures_ = 0;
};

// One polyline per procedure, and its legend row.
class ProcedureLines : public PlacedVisitor {
 public:
  ProcedureLines(const MapSource& source, const MapFrame& frame, uint64_t& row, std::ostream& out)
      : source_(source), frame_(frame), row_(row), out_(out) {}

  void Procedure(const SourceProcedure& procedure) override {
    Finish();
    const std::string kind_class = IsSid(source_) ? "sid" : "star";
    const std::string what = std::string(source_.kind.name) + " " + XmlText(procedure.id) +
                             ", runway " + XmlText(procedure.runway);
    title_ = what + " (" + Where(source_, procedure.line) + ")";
    const double y = kLegendRowsTop + static_cast<double>(row_++) * kLegendRow;
    out_ << "<line class=\"key " << kind_class << "\" x1=\"" << Number(kLegendLeft) << "\" y1=\""
         << Number(y - 4) << "\" x2=\"" << Number(kLegendLeft + 24) << "\" y2=\"" << Number(y - 4)
         << "\"/><text x=\"" << Number(kLegendLeft + 32) << "\" y=\"" << Number(y) << "\">" << what
         << "</text>\n";
    out_ << "<polyline class=\"" << kind_class << "\" points=\"";
    open_ = true;
  }

  void Point(const PlacedPoint& point) override {
    if (!open_ || !point.position) return;
    const Pixel pixel = frame_.PlaceOnMap(*point.position);
    out_ << Number(pixel.x) << "," << Number(pixel.y) << " ";
  }

  void Finish() {
    if (!open_) return;
    out_ << "\"><title>" << title_ << "</title></polyline>\n";
    open_ = false;
  }

 private:
  const MapSource& source_;
  const MapFrame& frame_;
  uint64_t& row_;
  std::ostream& out_;
  std::string title_;
  bool open_ = false;
};

// Every point a dot and a label; one tooltip tells its position, or its
// warning.
class PointDots : public PlacedVisitor {
 public:
  PointDots(const MapSource& source, const MapFrame& frame, std::set<std::string>& drawn,
            std::ostream& out)
      : source_(source), frame_(frame), drawn_(drawn), out_(out) {}

  void Point(const PlacedPoint& point) override {
    if (!point.position) return;
    const PointFields& fields = point.source.fields;
    const bool warned = !point.warning.empty();
    if (!warned && !FirstTime(fields)) return;
    const Pixel pixel = frame_.PlaceOnMap(*point.position);
    const std::string name = XmlText(fields.name);
    const std::string tip =
        warned ? XmlText(point.warning)
               : DegreesText(fields.latitude) + " " + DegreesText(fields.longitude);
    out_ << "<circle" << (warned ? " class=\"warn\"" : "") << " cx=\"" << Number(pixel.x)
         << "\" cy=\"" << Number(pixel.y) << "\" r=\"" << (warned ? "5" : "3.5") << "\"><title>"
         << name << ": " << tip << " (" << Where(source_, point.source.line)
         << ")</title></circle>\n";
    out_ << "<text class=\"label" << (warned ? " warn-label" : "") << "\" x=\""
         << Number(pixel.x + 6) << "\" y=\"" << Number(pixel.y - 6) << "\">" << name << "</text>\n";
  }

 private:
  bool FirstTime(const PointFields& fields) {
    if (drawn_.size() >= kMaxDistinctPoints) return true;
    std::string key(fields.name);
    key.append("|").append(fields.latitude).append("|").append(fields.longitude);
    return drawn_.insert(std::move(key)).second;
  }

  const MapSource& source_;
  const MapFrame& frame_;
  std::set<std::string>& drawn_;
  std::ostream& out_;
};

void WriteHeader(std::ostream& out, std::string_view key, double height) {
  const double width = kMapSize + kLegendWidth;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Number(width) << "\" height=\""
      << Number(height) << "\" viewBox=\"0 0 " << Number(width) << " " << Number(height)
      << "\" font-family=\"sans-serif\">\n"
      << "<title>" << XmlText(key) << ": SID and STAR procedures</title>\n"
      << kStyle << "<rect width=\"" << Number(width) << "\" height=\"" << Number(height)
      << "\" fill=\"#fff\"/>\n"
      << "<rect x=\"0.5\" y=\"0.5\" width=\"" << Number(kMapSize - 1) << "\" height=\""
      << Number(kMapSize - 1) << "\" fill=\"#f3f6f9\" stroke=\"#b8c2cc\"/>\n";
}

std::string LatitudeText(double latitude) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f\u00B0 %c", latitude < 0 ? -latitude : latitude,
                latitude < 0 ? 'S' : 'N');
  return text;
}

std::string LongitudeText(double longitude) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f\u00B0 %c", longitude < 0 ? -longitude : longitude,
                longitude < 0 ? 'W' : 'E');
  return text;
}

void WriteLegendHead(std::ostream& out, std::string_view key, const MapFrame& frame) {
  const std::string left = Number(kLegendLeft);
  const std::string text_left = Number(kLegendLeft + 32);
  out << "<text class=\"head\" x=\"" << left << "\" y=\"28\">" << XmlText(key)
      << ": SID and STAR procedures</text>\n"
      << "<text x=\"" << left << "\" y=\"50\">centre " << LatitudeText(frame.Centre().latitude)
      << ", " << LongitudeText(frame.Centre().longitude) << " (median of the points)</text>\n"
      << "<text x=\"" << left << "\" y=\"68\">azimuthal equidistant projection, north up</text>\n"
      << "<line class=\"key sid\" x1=\"" << left << "\" y1=\"92\" x2=\"" << Number(kLegendLeft + 24)
      << "\" y2=\"92\"/><text x=\"" << text_left << "\" y=\"96\">SID</text>\n"
      << "<line class=\"key star\" x1=\"" << left << "\" y1=\"112\" x2=\""
      << Number(kLegendLeft + 24) << "\" y2=\"112\"/><text x=\"" << text_left
      << "\" y=\"116\">STAR</text>\n"
      << "<circle class=\"warn\" cx=\"" << Number(kLegendLeft + 12)
      << "\" cy=\"132\" r=\"5\"/><text x=\"" << text_left
      << "\" y=\"136\">point with a geographic warning (hover for it)</text>\n"
      << "<text class=\"head\" x=\"" << left << "\" y=\"" << Number(kLegendRowsTop - 18)
      << "\">Procedures</text>\n";
}

void WriteScaleAndNorth(std::ostream& out, const MapFrame& frame) {
  const double bar_nm = ScaleBarNm(kMapSize / 4 / frame.PixelsPerNm());
  const double x0 = 24;
  const double x1 = x0 + bar_nm * frame.PixelsPerNm();
  const double y = kMapSize - 24;
  char length[32];
  std::snprintf(length, sizeof length, "%g NM", bar_nm);
  out << "<path d=\"M" << Number(x0) << " " << Number(y - 6) << "V" << Number(y) << "H"
      << Number(x1) << "V" << Number(y - 6)
      << "\" fill=\"none\" stroke=\"#222\" stroke-width=\"2\"/>\n"
      << "<text x=\"" << Number(x0) << "\" y=\"" << Number(y - 10) << "\">" << length << "</text>\n"
      << "<path d=\"M32 14L40 40L32 34L24 40Z\" fill=\"#222\"/>\n"
      << "<text x=\"27.5\" y=\"56\" style=\"font-size:14px;font-weight:bold\">N</text>\n";
}

class SvgMapWriter {
 public:
  SvgMapWriter(Platform& platform, std::string_view key, std::ostream& out, std::ostream& err)
      : platform_(platform), key_(key), out_(out), err_(err) {}

  // False when no source has the key.
  bool Survey() {
    EachReadable(
        [&](const MapSource& source, size_t) {
          if (title_key_.empty()) title_key_ = source.names.airport_key;
          const SourceSurvey survey = SurveySource(platform_, source.names.source_path, &airport_);
          ReportLeftOut(err_, source.names.source_path, survey);
          files_.push_back({survey.reference, true});
        },
        true);
    return !files_.empty();
  }

  bool Failed() const { return failed_; }

  int Draw() {
    const GeoPoint centre = airport_.Median().value_or(GeoPoint{0, 0});
    FrameSurvey survey(centre);
    EachReadable([&](const MapSource& source, size_t i) {
      WalkPlaced(platform_, source.names.source_path, files_[i].reference, survey);
    });
    const MapFrame frame(centre, survey.Box(), kMapSize, kMargin);
    const double legend_bottom =
        kLegendRowsTop + static_cast<double>(survey.Procedures()) * kLegendRow + kLegendRow;
    WriteHeader(out_, title_key_, std::max(kMapSize, legend_bottom));
    WriteLegendHead(out_, title_key_, frame);
    DrawLines(frame);
    DrawPoints(frame);
    WriteScaleAndNorth(out_, frame);
    out_ << "</svg>\n";
    return failed_ ? kExitFailure : kExitSuccess;
  }

 private:
  // Lines first, so that the points lie on top of them.
  void DrawLines(const MapFrame& frame) {
    uint64_t row = 0;
    EachReadable([&](const MapSource& source, size_t i) {
      // A read that fails mid-procedure still leaves its polyline closed.
      ProcedureLines lines(source, frame, row, out_);
      Guarded([&] { WalkPlaced(platform_, source.names.source_path, files_[i].reference, lines); },
              source, i);
      lines.Finish();
    });
  }

  void DrawPoints(const MapFrame& frame) {
    std::set<std::string> drawn;
    EachReadable([&](const MapSource& source, size_t i) {
      PointDots dots(source, frame, drawn, out_);
      WalkPlaced(platform_, source.names.source_path, files_[i].reference, dots);
    });
  }

  struct FileState {
    std::optional<GeoPoint> reference;
    bool readable;
  };

  // Visits the sources of the key that could be read so far; a read error
  // is reported once, and the file is passed over from then on.
  void EachReadable(const std::function<void(const MapSource&, size_t)>& visit,
                    bool surveying = false) {
    size_t index = 0;
    ForEachMapSource(
        platform_, key_,
        [&](const MapSource& source) {
          // The files surveyed are the ones drawn, in the same order.
          if (!surveying && unlisted_.count(source.kind.listing_pattern) != 0) return;
          const size_t i = index++;
          if (surveying) {
            Guarded([&] { visit(source, i); }, source, i);
            if (files_.size() == i) files_.push_back({std::nullopt, false});
            return;
          }
          if (i < files_.size() && files_[i].readable)
            Guarded([&] { visit(source, i); }, source, i);
        },
        [&](std::string_view folder, const std::string& message) {
          // Said once; a folder that fails only on a later walk still fails the map.
          if (surveying) {
            ReportUnlisted(err_, folder, message);
            unlisted_.insert(kSidKind.listing_pattern.starts_with(folder)
                                 ? kSidKind.listing_pattern
                                 : kStarKind.listing_pattern);
          }
          failed_ = true;
        });
  }

  void Guarded(const std::function<void()>& action, const MapSource& source, size_t i) {
    try {
      action();
    } catch (const EInOutError& error) {
      err_ << ControlBytesEscaped(source.names.source_path) << ": cannot be read ("
           << error.Message() << ")\n";
      failed_ = true;
      if (i < files_.size()) files_[i].readable = false;
    }
  }

  Platform& platform_;
  std::string_view key_;
  std::string title_key_;  // as the first source file spells it
  std::ostream& out_;
  std::ostream& err_;
  PositionSample airport_;
  std::vector<FileState> files_;
  std::set<std::string_view> unlisted_;  // listing patterns that the survey could not list
  bool failed_ = false;
};

}  // namespace

int WriteSvgMap(Platform& platform, std::string_view airport_key, std::ostream& out,
                std::ostream& err) {
  SvgMapWriter writer(platform, airport_key, out, err);
  if (!writer.Survey()) {
    // A folder that could not be listed may hold the key: its message stands.
    if (!writer.Failed()) ReportUnknownAirport(err, airport_key);
    return kExitFailure;
  }
  return writer.Draw();
}

}  // namespace sidstar
