/*
 * Measures and writes header and point lines from one description, an array of the line's fields
 * in file order. LineLength and PutLine both work on that array and must agree to the byte:
 * SourceTextOf sizes its text by the first and fills it through the second with no bounds check,
 * and TooLong does the same for the line it quotes. A change to the layout therefore has to be
 * made in both.
 */
#include "import/source_lines.h"

#include <array>
#include <cstring>

#include "text/line_layout.h"
#include "text/shown_text.h"

namespace sidstar {
namespace {

// The writer's lead is the line's first byte and a separator.
static_assert(kLineLead == 1 + kFieldSeparator.size());

// Views into strings owned elsewhere: an array must not outlive the id, runway or point it was
// made from.
template <size_t kCount>
using LineFields = std::array<std::string_view, kCount>;

LineFields<kHeaderFieldCount> HeaderFieldsOf(std::string_view id, std::string_view runway) {
  return {id, runway};
}

LineFields<kPointFieldCount> PointFieldsOf(const ModelPoint& point) {
  return {point.name, point.latitude, point.longitude};
}

template <size_t kCount>
uint64_t LineLength(const LineFields<kCount>& fields) {
  // For "P|A1.T|08L|" this is 2 for the lead, 2 for the separators after the fields, and 4 + 3 for
  // the fields: 11 bytes.
  uint64_t length = kLineLead + kCount * kFieldSeparator.size();
  for (const std::string_view field : fields) length += field.size();
  return length;
}

// Writes the line of `fields`, without its line end, at `at`, which has
// room for its LineLength; returns where it ends.
template <size_t kCount>
char* PutLine(char* at, char first_byte, const LineFields<kCount>& fields) {
  const auto put = [&at](std::string_view bytes) {
    std::memcpy(at, bytes.data(), bytes.size());
    at += bytes.size();
  };
  *at++ = first_byte;
  put(kFieldSeparator);
  for (const std::string_view field : fields) {
    // A separator follows the last field too, which is why LineLength counts one for each field.
    put(field);
    put(kFieldSeparator);
  }
  return at;
}

template <size_t kCount>
std::string TooLong(std::string_view kind, char first_byte, const LineFields<kCount>& fields) {
  const uint64_t length = LineLength(fields);
  // A line that fills the window exactly is accepted: with a window of 102 bytes, 102 pass and 103
  // are refused. The line's text is built only for a refusal.
  if (length <= kLineWindow) return "";
  std::string line(length, ' ');
  PutLine(line.data(), first_byte, fields);
  return "the " + std::string(kind) + " line " + Quoted(line) + " would be " +
         std::to_string(length) + " bytes; a source line holds " + std::to_string(kLineWindow);
}

}  // namespace

// Measured first, then written in place: the text is one allocation, and
// no append checks the room left.
SourceText SourceTextOf(const std::vector<ModelLine>& lines) {
  SourceText out;
  uint64_t length = 0;
  for (const ModelLine& line : lines) {
    // LineLength leaves out the line end, so it is added for each line, as put_end writes it
    // below.
    length += LineLength(HeaderFieldsOf(line.id, line.runway)) + kSourceLineEnd.size();
    for (const ModelPoint& point : line.points) {
      length += LineLength(PointFieldsOf(point)) + kSourceLineEnd.size();
    }
    out.lines += 1 + line.points.size();
    out.points += line.points.size();
  }
  out.text.resize(length);
  // Points into the text, so nothing may resize it from here on.
  char* at = out.text.data();
  const auto put_end = [&at] {
    std::memcpy(at, kSourceLineEnd.data(), kSourceLineEnd.size());
    at += kSourceLineEnd.size();
  };
  // Must visit the same lines and points as the measuring loop, or the writing would miss the end
  // of the text.
  for (const ModelLine& line : lines) {
    at = PutLine(at, kHeaderFirstByte, HeaderFieldsOf(line.id, line.runway));
    put_end();
    for (const ModelPoint& point : line.points) {
      at = PutLine(at, kPointFirstByte, PointFieldsOf(point));
      put_end();
    }
  }
  return out;
}

uint64_t HeaderLineLength(std::string_view id, std::string_view runway) {
  return LineLength(HeaderFieldsOf(id, runway));
}

uint64_t PointLineLength(const ModelPoint& point) { return LineLength(PointFieldsOf(point)); }

std::string HeaderLineTooLong(std::string_view id, std::string_view runway) {
  return TooLong("header", kHeaderFirstByte, HeaderFieldsOf(id, runway));
}

std::string PointLineTooLong(const ModelPoint& point) {
  return TooLong("point", kPointFirstByte, PointFieldsOf(point));
}

}  // namespace sidstar
