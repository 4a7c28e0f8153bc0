#include "testing/procedures_xml_properties.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "import/model_rules.h"
#include "import/procedure_text.h"
#include "import/procedures_xml.h"
#include "import/source_lines.h"
#include "testing/memory_tree.h"
#include "text/line_layout.h"
#include "text/shown_text.h"

namespace sidstar {
namespace {

// A document handed out a few bytes a read, 1 to 16 in turn, so that its
// tokens and texts reach the parser cut at every place a chunk may cut them.
class PieceFile : public File {
 public:
  explicit PieceFile(std::string_view bytes) : rest_(bytes) {}
  size_t Read(char* buffer, size_t size) override {
    const size_t piece = std::min({size, rest_.size(), next_piece_});
    if (piece == 0) return 0;
    std::memcpy(buffer, rest_.data(), piece);
    rest_.remove_prefix(piece);
    next_piece_ = next_piece_ % 16 + 1;
    return piece;
  }
  void Write(const char*, size_t) override {}
  uint64_t SeekToEnd() override { return 0; }
  void Truncate(uint64_t) override {}
  void Close() override {}
  void Rewind() override {}

 private:
  std::string_view rest_;
  size_t next_piece_ = 1;
};

// At least the lines expat counts in `bytes`, where CR, LF and CR LF each
// end one.
uint64_t MostLines(std::string_view bytes) {
  return 1 + static_cast<uint64_t>(std::count(bytes.begin(), bytes.end(), '\n') +
                                   std::count(bytes.begin(), bytes.end(), '\r'));
}

// The number `text` begins with, its digits taken off; nothing when it
// begins with none, or with one too long to be a line.
std::optional<uint64_t> LeadingNumber(std::string_view& text) {
  const size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
  if (digits == 0 || digits > 18) return std::nullopt;
  uint64_t number = 0;
  for (const char digit : text.substr(0, digits)) number = number * 10 + (digit - '0');
  text.remove_prefix(digits);
  return number;
}

// Where a problem lies: its line, and whether a column follows it (expat's
// "not well formed"); nothing unless it begins with them and goes on with
// its reason after ": ".
struct ProblemPlace {
  uint64_t line = 0;
  bool with_column = false;
};
std::optional<ProblemPlace> PlaceOf(std::string_view problem) {
  const std::optional<uint64_t> line = LeadingNumber(problem);
  if (!line || !problem.starts_with(':')) return std::nullopt;
  problem.remove_prefix(1);
  const bool with_column = !problem.starts_with(' ');
  if (with_column) {
    const std::optional<uint64_t> column = LeadingNumber(problem);
    if (!column || *column == 0 || !problem.starts_with(':')) return std::nullopt;
    problem.remove_prefix(1);
  }
  if (!problem.starts_with(' ') || problem.size() < 2) return std::nullopt;
  return ProblemPlace{*line, with_column};
}

std::string ProblemViolation(std::string_view problem, std::string_view bytes) {
  const std::optional<ProblemPlace> place = PlaceOf(problem);
  if (!place) return "a problem without its line and reason: " + std::string(problem);
  if (place->line == 0 || place->line > MostLines(bytes)) {
    return "a problem at a line the document does not have: " + std::string(problem);
  }
  return "";
}

// A coordinate field as the source format writes it: a minus only before
// a value other than 0, then at least `digits` digits.
bool IsCoordinateField(std::string_view field, size_t digits) {
  const bool negative = field.starts_with(kCoordinateMinus);
  if (negative) field.remove_prefix(1);
  return field.size() >= digits && field.find_first_not_of("0123456789") == field.npos &&
         !(negative && field.find_first_not_of('0') == field.npos);
}

std::string FieldViolation(std::string_view what, std::string_view field) {
  const std::string unfit = UnfitForField(field);
  return unfit.empty() ? "" : std::string(what) + " " + Quoted(field) + " holds " + unfit;
}

std::string PointViolation(const ModelPoint& point) {
  for (const auto& [what, field] :
       {std::pair{"a point name", &point.name}, std::pair{"a latitude", &point.latitude},
        std::pair{"a longitude", &point.longitude}}) {
    if (std::string violation = FieldViolation(what, *field); !violation.empty()) return violation;
  }
  if (!IsFixName(point.name) || point.name != TrimSpaces(point.name)) {
    return "a point of no fix name: " + Quoted(point.name);
  }
  if (!IsCoordinateField(point.latitude, kLatitudeDigits) ||
      !IsCoordinateField(point.longitude, kLongitudeDigits)) {
    return "a point's coordinates are no coordinate fields: " + point.latitude + " " +
           point.longitude;
  }
  return PointLineTooLong(point);
}

std::string LinesViolation(const std::vector<ModelLine>& lines, uint64_t& points) {
  for (const ModelLine& line : lines) {
    for (const auto& [what, field] :
         {std::pair{"an Id", &line.id}, std::pair{"a runway", &line.runway}}) {
      if (std::string violation = FieldViolation(what, *field); !violation.empty()) {
        return violation;
      }
    }
    if (std::string violation = HeaderLineTooLong(line.id, line.runway); !violation.empty()) {
      return violation;
    }
    for (const ModelPoint& point : line.points) {
      if (std::string violation = PointViolation(point); !violation.empty()) return violation;
    }
    points += line.points.size();
  }
  if (const std::optional<ListedTwice> twice = FirstListedTwice(lines)) {
    return "an Id and runway listed twice with other points: " + lines[twice->later].id;
  }
  return "";
}

std::string AirportViolation(const AirportModel& airport) {
  if (std::string unfit = UnfitForAirportKey(airport.key); !unfit.empty()) {
    return "the airport key " + airport.key + " " + unfit;
  }
  uint64_t points = 0;
  for (const std::vector<ModelLine>* lines : {&airport.sid, &airport.star}) {
    if (std::string violation = LinesViolation(*lines, points); !violation.empty()) {
      return violation;
    }
  }
  return TooManyPoints(points);
}

// All that a read makes of a document, to compare one read with another.
std::string Outcome(const DocumentRead& read) {
  const ImportLeftOut& left_out = read.left_out;
  std::string outcome = read.problem + "\n";
  for (const AirportModel& airport : read.airports) {
    outcome += airport.key + " " + std::to_string(airport.line) + "\n" +
               SourceTextOf(airport.sid).text + "-\n" + SourceTextOf(airport.star).text + "-\n";
  }
  for (const auto& [type, count] : left_out.waypoints_by_type) {
    outcome += type + "=" + std::to_string(count) + "\n";
  }
  return outcome + std::to_string(left_out.approaches) + " " +
         std::to_string(left_out.other_elements);
}

bool NothingLeftOut(const ImportLeftOut& left_out) {
  return left_out.waypoints_by_type.empty() && left_out.approaches == 0 &&
         left_out.other_elements == 0;
}

std::string ReadViolation(const DocumentRead& read, std::string_view bytes) {
  if (!read.problem.empty()) {
    if (!read.airports.empty()) return "both airports and a problem";
    if (!NothingLeftOut(read.left_out)) return "a refused document counted what it leaves out";
    return ProblemViolation(read.problem, bytes);
  }
  for (const AirportModel& airport : read.airports) {
    if (std::string violation = AirportViolation(airport); !violation.empty()) return violation;
  }
  return "";
}

bool NotWellFormed(const DocumentRead& read) {
  const std::optional<ProblemPlace> place = PlaceOf(read.problem);
  return place && place->with_column;
}

// Whether reading a document in other pieces made the same of it. Where
// it is not well formed, expat may find another of its faults first (after
// the root element, a name cut at a piece's end is junk, whereas whole, the
// byte that follows the name is an invalid token): then only that verdict
// must be the same. The import reads a file in the same pieces every time.
bool SameOutcome(const DocumentRead& read, const DocumentRead& again) {
  if (NotWellFormed(read)) return NotWellFormed(again);
  return Outcome(read) == Outcome(again);
}

}  // namespace

std::string ProceduresXmlPropertyViolation(std::string_view bytes) {
  MemoryTree tree;
  tree.AddFile("f", std::string(bytes));
  std::unique_ptr<File> file = tree.OpenForReading("f");
  ProceduresXmlReader reader;
  const DocumentRead read = reader.Read({}, *file);
  if (std::string violation = ReadViolation(read, bytes); !violation.empty()) {
    return violation;
  }
  PieceFile pieces(bytes);
  const DocumentRead again = reader.Read({}, pieces);
  if (!SameOutcome(read, again)) {
    return "read again in pieces, the document gives another outcome: \"" + read.problem +
           "\" whole, \"" + again.problem + "\" in pieces";
  }
  return "";
}

}  // namespace sidstar
