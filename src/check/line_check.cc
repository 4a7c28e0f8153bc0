/*
 * Cuts a source line into its fields and reports what is odd about them, then hands the fields
 * back to the caller. Header and point lines take the same path: CutFields splits the line,
 * ReportMissingFields looks at the separators, and the later steps look at single fields. A
 * finding doesn't stop the work, so a faulty line still yields its fields; a dropped point yields
 * nothing. No state is kept between lines, so the caller has to say whether a header has been
 * seen.
 */
#include "check/line_check.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "convert/line_format.h"
#include "geo/geo.h"
#include "text/line_layout.h"
#include "text/text.h"

namespace sidstar {
namespace {

template <size_t N>
struct CutLine {
  std::array<Field, N> fields;
  std::string_view rest;  // what is left of the window after the last cut
};

template <size_t N>
CutLine<N> CutFields(std::string_view line) {
  CutLine<N> cut;
  cut.rest = FieldWindow(line);
  // Each cut starts where the one before it ended, so the fields must be filled from left to
  // right. What remains in `rest` later tells whether there was text after the last separator.
  for (Field& field : cut.fields) field = CutField(cut.rest);
  return cut;
}

// "name", "name and latitude", "name, latitude and longitude".
std::string JoinNames(std::span<const std::string_view> names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out.append(i + 1 == names.size() ? " and " : ", ");
    out.append(names[i]);
  }
  return out;
}

// A missing separator empties its field and every field after it, so the
// fields that come out empty are always the last ones of the line.
template <size_t N>
void ReportMissingFields(std::string_view kind, const CutLine<N>& cut,
                         const std::array<std::string_view, N>& names, const SourceLine& line,
                         FileReport& report) {
  size_t separated = 0;
  while (separated < N && cut.fields[separated].separated) ++separated;
  // A long line whose separators all lie inside the window gets no finding, however many bytes
  // follow.
  if (separated == N) return;
  const std::span<const std::string_view> empty(names.begin() + separated, names.end());
  std::string text(kind);
  CheckRule rule = CheckRule::kMissingSeparator;
  // Past the window a separator may exist and still not count, so the length is named as the cause
  // instead of a number of fields.
  if (line.length > kLineWindow) {
    rule = CheckRule::kLongLine;
    text.append(" is ").append(Counted(line.length, "byte")).append(" long and only its first ");
    text.append(DecimalText(kLineWindow)).append(" count; ");
  } else {
    // Text left after the last separator counts as a field the user can see. A point line with a
    // separator after its name only, then more text, has separated = 1 and shown = 2: "has 2 of 3
    // fields; latitude and longitude will be empty". With only the last separator missing, shown
    // is 3, and "3 of 3 fields" would puzzle the reader, so the missing separator is named.
    const size_t shown = separated + (cut.rest.empty() ? 0 : 1);
    if (shown == N) {
      text.append(" has no \"").append(kFieldSeparator).append("\" after its ");
      text.append(names[N - 1]).append("; ");
    } else {
      text.append(" has ").append(DecimalText(shown)).append(" of ").append(DecimalText(N));
      text.append(" fields; ");
    }
  }
  report.Add(line.number, rule, text.append(JoinNames(empty)).append(" will be empty"));
}

// Ids, runways and names go into the key=value file as they stand (after
// "Id=", "RNW=", inside "Name=[...]"), so these bytes can mislead its reader.
void ReportMarkupCharacters(std::string_view name, std::string_view value, const SourceLine& line,
                            FileReport& report) {
  // Nearly every value holds none of them: one look at each byte.
  if (std::none_of(value.begin(), value.end(),
                   [](char c) { return c == '[' || c == ']' || c == '='; })) {
    return;
  }
  std::string found;
  // Goes by character, not by position, so each is named once and in this order: a value "A=[B="
  // is reported as holding "[" and "=".
  for (const char c : std::string_view("[]=")) {
    if (value.find(c) == std::string_view::npos) continue;
    if (!found.empty()) found.append(" and ");
    found.append("\"").push_back(c);
    found.append("\"");
  }
  if (found.empty()) return;
  std::string text(name);
  text.append(" ").append(Quoted(value)).append(" holds ").append(found);
  report.Add(line.number, CheckRule::kMarkupCharacter,
             text.append(" and will be written unchanged into the key=value file"));
}

// Returns the field's degrees, as CoordinateDegrees reads them.
std::optional<double> ReportCoordinate(std::string_view name, const Field& field,
                                       const SourceLine& line, FileReport& report) {
  // A field without its separator was already reported by ReportMissingFields, so it gets no
  // second finding here.
  const std::optional<double> degrees = CoordinateDegrees(field.text);
  // Degrees and fraction come out right only for digits: the conversion puts
  // the decimal point six bytes from the end whatever the bytes are.
  if (!field.separated || degrees) return degrees;
  std::string text(name);
  text.append(" ").append(Quoted(field.text));
  text.append(
      " is not an optional minus sign followed by at least 7 digits; it will be written as ");
  // Quotes the result of FormatCoordinate itself, so that the message shows the very text the
  // conversion makes of these bytes.
  report.Add(line.number, CheckRule::kBadCoordinate,
             text.append(Quoted(FormatCoordinate(field.text))));
  // Always empty here, which leaves the point without a position.
  return degrees;
}

}  // namespace

HeaderFields CheckHeaderLine(const SourceLine& line, FileReport& report) {
  static constexpr std::array<std::string_view, kHeaderFieldCount> kNames = {"Id", "runway"};
  const CutLine<kHeaderFieldCount> cut = CutFields<kHeaderFieldCount>(line.text);
  ReportMissingFields("header line", cut, kNames, line, report);
  // A field emptied by a missing separator holds no markup character, so it passes through
  // silently.
  for (size_t i = 0; i < kNames.size(); ++i) {
    ReportMarkupCharacters(kNames[i], cut.fields[i].text, line, report);
  }
  return HeaderFields{cut.fields[0].text, cut.fields[1].text};
}

std::optional<CheckedPoint> CheckPointLine(const SourceLine& line, FileReport& report) {
  static constexpr std::array<std::string_view, kPointFieldCount> kNames = {"name", "latitude",
                                                                            "longitude"};
  const CutLine<kPointFieldCount> cut = CutFields<kPointFieldCount>(line.text);
  // Tested before anything else, so a dropped point gets this one finding and none about its
  // coordinates. A blank name with no separator after it comes out empty, doesn't match, and is
  // reported as a missing field instead.
  if (cut.fields[0].text == kDroppedPointName) {
    report.Add(line.number, CheckRule::kDroppedPoint, "point named \" \" is dropped, as designed");
    return std::nullopt;
  }
  ReportMissingFields("point line", cut, kNames, line, report);
  ReportMarkupCharacters(kNames[0], cut.fields[0].text, line, report);
  const std::optional<double> latitude = ReportCoordinate(kNames[1], cut.fields[1], line, report);
  const std::optional<double> longitude = ReportCoordinate(kNames[2], cut.fields[2], line, report);
  CheckedPoint point{PointFields{cut.fields[0].text, cut.fields[1].text, cut.fields[2].text},
                     std::nullopt};
  // One unreadable coordinate is enough to leave the position empty; the range of the degrees
  // isn't tested here.
  if (latitude && longitude) point.position = GeoPoint{*latitude, *longitude};
  return point;
}

void CheckIgnoredLine(const SourceLine& line, bool before_first_header, FileReport& report) {
  // The lower-case tests come first and hold anywhere in the file, so such a line before the first
  // header gets this finding alone. Any other line after the first header gets none.
  const std::string_view first = TextCopy(line.text, 1, 1);
  if (first == "p") {
    report.Add(line.number, CheckRule::kLowerCaseStart,
               "line starts with a lower-case \"p\", so it is no procedure header and is "
               "ignored");
  } else if (first == "s") {
    report.Add(line.number, CheckRule::kLowerCaseStart,
               "line starts with a lower-case \"s\", so it is no point line and is ignored");
  } else if (before_first_header && KindOfLine(line.text) == LineKind::kPoint) {
    report.Add(line.number, CheckRule::kPointLineBeforeHeader,
               "point line before the first procedure header is ignored");
  } else if (before_first_header && !line.text.empty()) {
    report.Add(line.number, CheckRule::kLineBeforeHeader,
               "line before the first procedure header is ignored");
  }
}

}  // namespace sidstar
