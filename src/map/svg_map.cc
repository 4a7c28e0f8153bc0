/*
 * Draws one airport's SID and STAR procedures as a standalone SVG page, and lends its style sheet
 * and map elements to other page writers. WriteSvgMap loads the airport's files into a model, lays
 * that model out once, then writes the page head, the map through WriteMapElements and the legend.
 * Given an older tree as well, it draws that cycle in the same frame and marks what changed. SVG
 * paints in document order, so the order of the calls is the stacking order. Parts with many
 * elements gather in an SvgText and reach the stream in one write, the few small ones go to it
 * directly.
 */
#include "map/svg_map.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "check/check_report.h"
#include "map/escaping.h"
#include "map/map_sources.h"
#include "map/point_warnings.h"
#include "platform/exit_status.h"
#include "text/text.h"

namespace sidstar {
namespace {

// Positions are in SVG user units from the top left corner of the page; the legend stands to the
// right of the square map.
constexpr double kLegendLeft = kMapSize + 24;
constexpr double kLegendColumn = 190;
constexpr double kLegendRow = 17;
constexpr double kLegendRowsTop = 250;
constexpr int kLegendColumns = 2;

// Rules of equal weight win by coming later, so their order matters. A dot of class "pt warn
// moved" takes its red fill from circle.warn, which follows circle.pt, and its orange ring from
// circle.moved, which follows both. A label of class zoomed stays hidden until something on the
// page overrides the last rule.
constexpr std::string_view kStyle =
    ".sid{stroke:#1f5fbf}.star{stroke:#2e8540}.old{stroke:#8c8c8c;stroke-dasharray:5 4}\n"
    "polyline,.key{fill:none;stroke-width:1.6;stroke-linejoin:round;stroke-opacity:.75}\n"
    // In the style sheet rather than on each line: a busy airport draws
    // hundreds of lines.
    "polyline.sid{marker-mid:url(#arrow-sid);marker-end:url(#arrow-sid)}\n"
    "polyline.star{marker-mid:url(#arrow-star);marker-end:url(#arrow-star)}\n"
    "polyline.old{stroke-width:1.4;stroke-opacity:.8}\n"
    "circle.pt{fill:#fff;stroke:#333;stroke-width:1.1}\n"
    "circle.warn{fill:#d7191c;stroke:#7f0000}\n"
    ".ring{fill:none;stroke:#9fb3c8;stroke-width:1;stroke-dasharray:2 3}\n"
    ".ring-label{font-size:10px;fill:#52667a}\n"
    ".ref{fill:#ffd500;stroke:#222;stroke-width:1.5}\n"
    "text{font-size:11px;fill:#222}\n"
    ".label{paint-order:stroke;stroke:#fff;stroke-width:3px;stroke-linejoin:round}\n"
    ".warn-label{fill:#b00000;font-weight:bold}\n"
    ".head{font-size:15px;font-weight:bold}\n"
    "polyline.changed,polyline.added{stroke-width:3.2;stroke-opacity:1}\n"
    "polyline.added{stroke-dasharray:9 3}\n"
    "circle.moved{stroke:#ff7f00;stroke-width:3}\n"
    ".zoomed{display:none}\n";

// One decimal, as "%.1f" writes it, without the cost of a floating-point
// format or of an allocation for the tens of thousands of coordinates of a
// busy airport.
class Number {
 public:
  // Works in whole tenths, with halves rounded away from zero: -12.34 gives -123 tenths, written
  // as "-12.3". The sign is written by hand because magnitude / 10 would lose it for values such
  // as -0.4. A value that rounds to zero tenths, such as -0.04, comes out as "0.0" without a sign.
  explicit Number(double value) {
    const long long tenths = std::llround(value * 10);
    char* end = text_;
    if (tenths < 0) *end++ = '-';
    // Unsigned, so that the quotient and the remainder below are plain digits whatever the sign
    // was.
    const unsigned long long magnitude =
        static_cast<unsigned long long>(tenths < 0 ? -tenths : tenths);
    end = std::to_chars(end, text_ + sizeof text_, magnitude / 10).ptr;
    *end++ = '.';
    *end++ = static_cast<char>('0' + magnitude % 10);
    size_ = static_cast<size_t>(end - text_);
  }
  // Implicit, so that WriteLegend can format a position once and keep it as a string for several
  // elements.
  operator std::string() const { return std::string(text_, size_); }
  std::string_view View() const { return std::string_view(text_, size_); }
  friend std::ostream& operator<<(std::ostream& out, const Number& number) {
    return out.write(number.text_, static_cast<std::streamsize>(number.size_));
  }

 private:
  // Not terminated by a NUL; size_ says how much of it counts.
  char text_[24];  // a sign, 20 digits, the point and one
  size_t size_;
};

void WriteMarkers(std::ostream& out) {
  out << "<defs>";
  for (const char* kind : {"sid", "star"}) {
    out << "<marker id=\"arrow-" << kind
        << "\" viewBox=\"0 0 10 10\" refX=\"16\" refY=\"5\" markerWidth=\"4.5\" "
           "markerHeight=\"4.5\" orient=\"auto\"><path class=\""
        << kind << "-head\" d=\"M0 1L10 5L0 9z\"/></marker>";
  }
  out << "</defs>\n";
}

// Rings are circles about the layout's centre at whole multiples of the step, cut off at the map's
// edge by a clip path, as the outer ones reach past it.
void WriteRings(std::ostream& out, const MapLayout& layout) {
  const double step_px = layout.ring_step_nm * layout.frame.PixelsPerNm();
  // Written as a negation so that a NaN step is turned away along with zero and negative ones.
  if (!(step_px > 0)) return;
  const double reach = std::sqrt(2 * kMapSize * kMapSize);  // the diagonal; exact rounding
  out << "<clipPath id=\"map-area\"><rect width=\"" << Number(kMapSize) << "\" height=\""
      << Number(kMapSize) << "\"/></clipPath><g clip-path=\"url(#map-area)\">\n";
  // No point of the square is further than its diagonal from a centre inside it, so larger rings
  // would not show. The limit of kMaxRings bounds the output when the step is only a tiny fraction
  // of the map.
  for (size_t n = 1; static_cast<double>(n) * step_px < reach && n <= kMaxRings; ++n) {
    out << "<circle class=\"ring\" cx=\"" << Number(layout.centre.x) << "\" cy=\""
        << Number(layout.centre.y) << "\" r=\"" << Number(static_cast<double>(n) * step_px)
        << "\"/>";
    // There may be fewer labels than rings; ring n has label n - 1, and the rings past the last
    // label go without text.
    if (n <= layout.ring_labels.size()) {
      const MapText& label = layout.ring_labels[n - 1];
      out << "<text class=\"ring-label\" x=\"" << Number(label.x) << "\" y=\"" << Number(label.y)
          << "\">" << label.text << "</text>";
    }
    out << "\n";
  }
  out << "</g>\n";
}

// The text of the many elements of a map (a line for each procedure, a
// dot for each point), built in one piece and written at once: a stream
// insertion for every piece costs more than the rest of the page.
class SvgText {
 public:
  // Keeps a reference to `read`, which must outlive this object.
  explicit SvgText(const TextReading& read) : read_(read) {}

  SvgText& operator<<(std::string_view piece) {
    text_.append(piece);
    return *this;
  }
  SvgText& operator<<(const Number& number) { return *this << number.View(); }
  // Number's constructor is explicit, so an integer lands here and is written without a decimal,
  // as ids and line numbers need.
  SvgText& operator<<(uint64_t value) {
    char digits[kMaxDecimalDigits];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text_.append(digits, static_cast<size_t>(end - digits));
    return *this;
  }
  // `bytes` from a source file, escaped.
  SvgText& Xml(std::string_view bytes) {
    AppendXmlText(text_, bytes, read_);
    return *this;
  }
  // Writes "path:line", where `file` is an index into the files of `model`. The model must be the
  // one the element came from: an index of the older cycle means nothing in the newer one.
  SvgText& Where(const MapAirport& model, uint32_t file, uint64_t line) {
    return Xml(model.files[file].path) << ":" << line;
  }
  // Empties the buffer after writing, so a second call does not repeat the text.
  void WriteTo(std::ostream& out) {
    out.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }

 private:
  const TextReading& read_;
  std::string text_;
};

// `pixels` runs parallel to the points of the model that `procedure` belongs to, since a procedure
// holds its points as indexes. The blank after the last pair is allowed in a points attribute.
void WritePolyline(SvgText& out, const std::vector<Pixel>& pixels,
                   const ModelProcedure& procedure) {
  for (const uint32_t i : procedure.points) {
    out << Number(pixels[i].x) << "," << Number(pixels[i].y) << " ";
  }
}

void WriteProcedureTitle(SvgText& out, const MapAirport& model, const ModelProcedure& procedure) {
  out << (procedure.sid ? "SID " : "STAR ");
  out.Xml(procedure.id) << ", runway ";
  out.Xml(procedure.runway) << " (";
  out.Where(model, procedure.file, procedure.line) << ")";
}

// Draws the older cycle through the frame of the current layout, so that a point which has not
// moved falls on the same spot in both. layout.pixels cannot serve here, as it follows the points
// of the current model.
void WriteOld(std::ostream& stream, const MapAirport& old, const MapLayout& layout,
              const TextReading& read) {
  SvgText out(read);
  out << "<g class=\"old-cycle\">\n";
  std::vector<Pixel> pixels;
  // Each point gets a pixel, drawn or not: skipping one would shift the indexes that the
  // procedures hold.
  for (const MapPoint& point : old.points)
    pixels.push_back(layout.frame.PlaceOnMap(point.position));
  for (const ModelProcedure& procedure : old.procedures) {
    out << "<polyline class=\"old\" points=\"";
    WritePolyline(out, pixels, procedure);
    out << "\"><title>before: ";
    WriteProcedureTitle(out, old, procedure);
    out << "</title></polyline>\n";
  }
  out << "</g>\n";
  out.WriteTo(stream);
}

// The extra class of procedure `n`, with a leading blank so that it can follow "sid" or "star"
// directly. `marks` is null when no older cycle is compared; otherwise its procedures run parallel
// to the model's.
const char* MarkClass(const ChangeMarks* marks, size_t n) {
  if (marks == nullptr) return "";
  switch (marks->procedures[n]) {
    case ProcedureMark::kChanged:
      return " changed";
    case ProcedureMark::kAdded:
      return " added";
    default:
      return "";
  }
}

void WriteLines(std::ostream& stream, const MapAirport& model, const MapLayout& layout,
                const ChangeMarks* marks, const TextReading& read) {
  // The data-g number of a line comes from the same grouping that WriteLegend lists its rows by.
  const ProcedureGroups groups = GroupProcedures(model);
  SvgText out(read);
  out << "<g class=\"lines\">\n";
  for (size_t n = 0; n < model.procedures.size(); ++n) {
    const ModelProcedure& procedure = model.procedures[n];
    out << "<polyline class=\"" << (procedure.sid ? "sid" : "star") << MarkClass(marks, n)
        << "\" data-g=\"" << groups.of[n] << "\" points=\"";
    WritePolyline(out, layout.pixels, procedure);
    out << "\"><title>";
    WriteProcedureTitle(out, model, procedure);
    out << "</title></polyline>\n";
  }
  out << "</g>\n";
  out.WriteTo(stream);
}

// Writes the dots in one pass and the names in a second, so that no dot is painted over a name.
// Dot "p7" and label "l7" belong to the same point, the one at index 7 of the model.
void WritePoints(std::ostream& stream, const MapAirport& model, const MapLayout& layout,
                 const ChangeMarks* marks, bool zoomable, const TextReading& read) {
  SvgText out(read);
  out << "<g class=\"points\">\n";
  for (size_t i = 0; i < model.points.size(); ++i) {
    const MapPoint& point = model.points[i];
    const Pixel pixel = layout.pixels[i];
    const bool warned = !point.warning.empty();
    const bool moved = marks != nullptr && marks->moved[i];
    out << "<circle id=\"p" << i << "\" class=\"pt" << (warned ? " warn" : "")
        << (moved ? " moved" : "") << "\" data-name=\"";
    out.Xml(point.name) << "\" cx=\"" << Number(pixel.x) << "\" cy=\"" << Number(pixel.y)
                        << "\" r=\"" << (warned ? "5" : "3") << "\"><title>";
    out.Xml(point.name) << ": ";
    // A warning takes the place of the coordinates in the hover text; the source position follows
    // in either case.
    if (warned) {
      out.Xml(point.warning);
    } else {
      out << DegreesText(point.latitude) << " " << DegreesText(point.longitude);
    }
    out << " (";
    out.Where(model, point.file, point.line) << ")</title></circle>\n";
  }
  for (size_t i = 0; i < model.points.size(); ++i) {
    const PlacedLabel& label = layout.labels[i];
    // A name without room at normal size is still written, hidden, if the page can zoom and the
    // layout found a zoom at which it fits. The test against 0 also guards the divisions below.
    const bool zoomed = !label.placed && zoomable && label.zoom != 0;
    // Names left out here can still be read in the title of their dot.
    if (!label.placed && !zoomed) continue;
    out << "<text id=\"l" << i << "\" class=\"label"
        << (model.points[i].warning.empty() ? "" : " warn-label");
    if (zoomed) {
      // Where it stands when the map is zoomed in that far.
      const Pixel dot = layout.pixels[i];
      // The offset from the dot is divided by the zoom because zooming multiplies it again: with
      // dx = 8 and zoom = 4 the name stands 2 units from the dot, which the zoomed map shows as 8.
      out << " zoomed\" data-z=\"" << static_cast<uint64_t>(label.zoom) << "\" x=\""
          << Number(dot.x + label.dx / label.zoom) << "\" y=\""
          << Number(dot.y + label.dy / label.zoom) << "\">";
    } else {
      out << "\" x=\"" << Number(label.x) << "\" y=\"" << Number(label.y) << "\">";
    }
    out.Xml(model.points[i].name) << "</text>\n";
  }
  out << "</g>\n";
  out.WriteTo(stream);
}

// A diamond reaching 8 units each way from the layout's centre; a model without a reference gets
// none.
void WriteReference(std::ostream& out, const MapAirport& model, const MapLayout& layout,
                    const TextReading& read) {
  if (!model.reference) return;
  const double x = layout.centre.x;
  const double y = layout.centre.y;
  out << "<path class=\"ref\" d=\"M" << Number(x) << " " << Number(y - 8) << "L" << Number(x + 8)
      << " " << Number(y) << "L" << Number(x) << " " << Number(y + 8) << "L" << Number(x - 8) << " "
      << Number(y) << "Z\"><title>airport reference of " << XmlText(model.key, read)
      << " (median of its points)</title></path>\n";
}

void WriteScaleAndNorth(std::ostream& out, const MapLayout& layout) {
  const double x0 = kScaleBarLeft;
  // The bar is drawn in the map's own scale: 10 NM at 4 pixels per NM makes it 40 units long. Its
  // label comes from the same layout, so length and text must be changed together there.
  const double x1 = x0 + layout.scale_bar_nm * layout.frame.PixelsPerNm();
  const double y = kMapSize - kScaleBarFoot;
  const MapText& length = layout.scale_label;
  const MapText& north = layout.north_label;
  out << "<path d=\"M" << Number(x0) << " " << Number(y - 6) << "V" << Number(y) << "H"
      << Number(x1) << "V" << Number(y - 6)
      << "\" fill=\"none\" stroke=\"#222\" stroke-width=\"2\"/>\n"
      << "<text x=\"" << Number(length.x) << "\" y=\"" << Number(length.y) << "\">" << length.text
      << "</text>\n"
      << "<path d=\"M" << Number(kMapSize - 30) << " 12l8 26l-8 -6l-8 6Z\" fill=\"#222\"/>\n"
      << "<text x=\"" << Number(north.x) << "\" y=\"" << Number(north.y) << "\" "
      << "style=\"font-size:" << kNorthFontPx << "px;font-weight:bold\">" << north.text
      << "</text>\n";
}

std::string LatitudeText(double latitude) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f\u00B0 %c", std::abs(latitude), latitude < 0 ? 'S' : 'N');
  return text;
}

std::string LongitudeText(double longitude) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f\u00B0 %c", std::abs(longitude), longitude < 0 ? 'W' : 'E');
  return text;
}

double LegendRowsTop(const std::vector<ChangeNote>* changes) {
  return kLegendRowsTop + (changes != nullptr ? 40 : 0);
}

// Writes `text` as it stands, so a caller that puts a source name into it must pass it through
// XmlText first.
void LegendLine(std::ostream& out, double y, const std::string& text) {
  out << "<text x=\"" << Number(kLegendLeft) << "\" y=\"" << Number(y) << "\">" << text
      << "</text>\n";
}

void WriteLegend(std::ostream& out, const MapAirport& model, const MapLayout& layout,
                 const std::vector<ChangeNote>* changes, const TextReading& read) {
  const std::string left = Number(kLegendLeft);
  const std::string key_end = Number(kLegendLeft + 24);
  const std::string text_left = Number(kLegendLeft + 32);
  const GeoPoint centre = layout.frame.Centre();
  char rings[64];
  // %g drops trailing zeros, so steps read as "5 NM" or "2.5 NM".
  std::snprintf(rings, sizeof rings, "range rings every %g NM", layout.ring_step_nm);
  out << "<text class=\"head\" x=\"" << left << "\" y=\"28\">" << XmlText(model.key, read)
      << ": SID and STAR procedures</text>\n";
  LegendLine(out, 50,
             "centre: airport reference " + LatitudeText(centre.latitude) + ", " +
                 LongitudeText(centre.longitude));
  LegendLine(out, 68, "azimuthal equidistant projection, north up;");
  LegendLine(out, 84, std::string("true distances and directions from the centre; ") + rings);
  out << "<line class=\"key sid\" x1=\"" << left << "\" y1=\"104\" x2=\"" << key_end
      << "\" y2=\"104\"/><text x=\"" << text_left << "\" y=\"108\">SID</text>\n"
      << "<line class=\"key star\" x1=\"" << left << "\" y1=\"122\" x2=\"" << key_end
      << "\" y2=\"122\"/><text x=\"" << text_left << "\" y=\"126\">STAR</text>\n"
      << "<circle class=\"pt warn\" cx=\"" << Number(kLegendLeft + 12)
      << "\" cy=\"140\" r=\"5\"/><text x=\"" << text_left
      << "\" y=\"144\">point --check warns of (hover for it)</text>\n"
      << "<path class=\"ref\" d=\"M" << Number(kLegendLeft + 12) << " 150l8 8l-8 8l-8 -8Z\"/>"
      << "<text x=\"" << text_left << "\" y=\"162\">airport reference</text>\n";
  LegendLine(out, 184,
             Counted(model.procedures.size(), "procedure") + " on " +
                 Counted(model.points.size(), "distinct point"));
  LegendLine(out, 200,
             Counted(model.left_out, "point") + " could not be placed on the map (coordinates)");
  LegendLine(out, 216,
             Counted(layout.labels_left_off, "name") + " left off for room (hover the dot)");
  if (changes != nullptr) {
    LegendLine(out, kLegendRowsTop - 12,
               Counted(changes->size(), "change") +
                   " since OLD: its procedures grey dashed underneath; changed thick,");
    LegendLine(out, kLegendRowsTop + 4, "added thick dashed, moved points ringed orange");
  }
  out << "<text class=\"head\" x=\"" << left << "\" y=\"" << Number(LegendRowsTop(changes) - 16)
      << "\">Procedures by name</text>\n";
  const ProcedureGroups groups = GroupProcedures(model);
  // Rounded up, so that the groups fill the first column before the second: 5 groups make 3 rows,
  // with groups 0 to 2 on the left and 3 and 4 on the right.
  const size_t rows = (groups.groups.size() + kLegendColumns - 1) / kLegendColumns;
  for (size_t g = 0; g < groups.groups.size(); ++g) {
    const ProcedureGroups::Group& group = groups.groups[g];
    const double x =
        kLegendLeft + static_cast<double>(g / std::max<size_t>(rows, 1)) * kLegendColumn;
    const double y =
        kLegendRowsTop + static_cast<double>(g % std::max<size_t>(rows, 1)) * kLegendRow;
    out << "<line class=\"key " << (group.sid ? "sid" : "star") << "\" x1=\"" << Number(x)
        << "\" y1=\"" << Number(y - 4) << "\" x2=\"" << Number(x + 18) << "\" y2=\""
        << Number(y - 4) << "\"/><text x=\"" << Number(x + 24) << "\" y=\"" << Number(y) << "\">"
        << XmlText(group.name, read) << " (" << group.procedures << ")</text>\n";
  }
}

// Rounds the rows up as WriteLegend does; the two must agree, or the page height no longer follows
// the list. With 5 groups and no changes it gives 250 + 3 * 17 + 17 = 318.
double LegendBottom(const MapAirport& model, const std::vector<ChangeNote>* changes) {
  const size_t groups = GroupProcedures(model).groups.size();
  const size_t rows = (groups + kLegendColumns - 1) / kLegendColumns;
  return LegendRowsTop(changes) + static_cast<double>(rows) * kLegendRow + kLegendRow;
}

}  // namespace

// WriteMapElements does not write this sheet itself, so a page that uses it must include the sheet
// too.
std::string_view MapStyle() { return kStyle; }

// Later calls paint over earlier ones: the rings lie at the bottom, the older cycle under the
// current lines, and the dots and names above both. The elements have no enclosing svg element of
// their own; the caller supplies it.
void WriteMapElements(std::ostream& out, const MapDrawing& drawing) {
  const MapAirport& model = drawing.model;
  const MapLayout& layout = drawing.layout;
  out << "<style>.sid-head{fill:#1f5fbf}.star-head{fill:#2e8540}</style>\n";
  WriteMarkers(out);
  // Half a unit in from the edge, so that the stroke, one unit wide, falls wholly inside the map
  // square.
  out << "<rect x=\"0.5\" y=\"0.5\" width=\"" << Number(kMapSize - 1) << "\" height=\""
      << Number(kMapSize - 1) << "\" fill=\"#f3f6f9\" stroke=\"#b8c2cc\"/>\n";
  WriteRings(out, layout);
  if (drawing.old != nullptr) WriteOld(out, *drawing.old, layout, drawing.read);
  WriteLines(out, model, layout, drawing.marks, drawing.read);
  WritePoints(out, model, layout, drawing.marks, drawing.zoomable, drawing.read);
  WriteReference(out, model, layout, drawing.read);
  WriteScaleAndNorth(out, layout);
}

// Collects the differences as notes, in the order DiffCycles reports them, through a sink that
// lives only for this call.
std::vector<ChangeNote> AirportChanges(Platform& old_tree, Platform& new_tree,
                                       std::string_view airport_key) {
  class Notes : public DiffSink {
   public:
    void Airport(std::string_view, std::span<const Change> changes) override {
      for (const Change& change : changes) notes.push_back(NoteOf(change));
    }
    std::vector<ChangeNote> notes;
  } sink;
  DiffCycles(old_tree, new_tree, airport_key, sink);
  // The move is needed: a member of a local object is not moved by a plain return, and the list
  // would be copied.
  return std::move(sink.notes);
}

int WriteSvgMap(Platform& platform, std::string_view airport_key, std::ostream& out,
                std::ostream& err, Platform* old_tree) {
  bool unlisted = false;
  std::vector<MapFile> files = AirportFiles(platform, airport_key, err, unlisted);
  // Nothing has gone to `out` yet, so this failure leaves no half-written page.
  if (files.empty()) {
    // A folder that could not be listed may hold the key: its message stands.
    if (!unlisted) ReportUnknownAirport(err, airport_key);
    return kExitFailure;
  }
  const MapAirport model =
      LoadAirport(platform, std::move(files), PointWarningsOf(platform, airport_key), err);
  // Laid out from the current cycle alone; the older one is fitted into this frame later and has
  // no say in its scale.
  const MapLayout layout = LayOut(model, kMapSize, kMapMargin);
  std::optional<MapAirport> old;
  std::vector<ChangeNote> changes;
  ChangeMarks marks;
  if (old_tree != nullptr) {
    changes = AirportChanges(*old_tree, platform, airport_key);
    // The older cycle is drawn without marks: its warnings are not this one's.
    old = LoadAirport(*old_tree, AirportFiles(*old_tree, airport_key, err, unlisted),
                      PointWarnings(), err);
    marks = MarkChanges(model, changes);
  }
  // Null means that no comparison was asked for, while an empty list means that one found nothing;
  // the legend still reports "0 changes" lines in the second case.
  const std::vector<ChangeNote>* noted = old_tree != nullptr ? &changes : nullptr;
  // The texts of both cycles are read by the platform of the current tree.
  const TextReading read = ReadingOf(platform);
  // The 24 is the gap that kLegendLeft also holds, so the two change together. With two columns of
  // 190 and a margin of 16 the page is 420 wider than the map.
  const double width = kMapSize + 24 + kLegendColumns * kLegendColumn + 16;
  const double height = std::max(kMapSize, LegendBottom(model, noted));
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Number(width) << "\" height=\""
      << Number(height) << "\" viewBox=\"0 0 " << Number(width) << " " << Number(height)
      << "\" font-family=\"sans-serif\">\n"
      << "<title>" << XmlText(model.key, read) << ": SID and STAR procedures</title>\n"
      << "<style>\n"
      << kStyle << "</style>\n"
      << "<rect width=\"" << Number(width) << "\" height=\"" << Number(height)
      << "\" fill=\"#fff\"/>\n";
  // Marks are handed over only after a comparison: without one they were never filled, and
  // MarkClass and WritePoints would index into them.
  WriteMapElements(out, MapDrawing{model, layout, read, old ? &*old : nullptr,
                                   old_tree != nullptr ? &marks : nullptr});
  WriteLegend(out, model, layout, noted, read);
  out << "</svg>\n";
  // The page is complete by now, so a failure status can come with a whole map, one that may lack
  // what could not be read or listed.
  return model.failed || unlisted ? kExitFailure : kExitSuccess;
}

}  // namespace sidstar
