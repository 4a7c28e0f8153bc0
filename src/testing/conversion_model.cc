/*
 * Splits a source's bytes into lines, then walks them once to build the expected block as text. A
 * line starting with P opens a numbered section, and the S lines after it add its numbered points,
 * with fields cut off the front of the line one by one. The star flag changes the section names
 * and moves the runway from before the points to after them.
 */
#include "testing/conversion_model.h"

#include <algorithm>

namespace sidstar {
namespace {

// What follows the first two bytes of a line, at most 100 bytes of it.
std::string Fields(const std::string& line) {
  return line.size() > 2 ? line.substr(2, 100) : std::string();
}

// The text before the first "|", which is then dropped with it; no "|" gives
// an empty field and leaves the rest as it was.
std::string Cut(std::string& rest) {
  const size_t bar = rest.find('|');
  if (bar == std::string::npos) return "";
  std::string field = rest.substr(0, bar);
  // Fields has already limited the text to 100 bytes, so this limit drops nothing more.
  rest = rest.substr(bar + 1, 100);
  return field;
}

// Puts a point before the last six characters: "55972778" gives "55.972778", "5598" gives ".5598"
// and an empty field gives ".".
std::string Coordinate(const std::string& text) {
  if (text.size() <= 6) return "." + text;
  return text.substr(0, text.size() - 6) + "." + text.substr(text.size() - 6);
}

// Pads with zeros to at least width digits; a longer number stays whole, so 1000 at width 3 is
// "1000".
std::string Number(size_t value, size_t width) {
  std::string digits = std::to_string(value);
  while (digits.size() < width) digits = "0" + digits;
  return digits;
}

bool StartsWith(const std::string& line, char first) { return !line.empty() && line[0] == first; }

}  // namespace

std::vector<std::string> ModelLines(std::string_view source) {
  const std::string data(source.substr(0, source.find('\x1A')));
  std::vector<std::string> lines;
  std::string line;
  bool just_broken = false;
  for (size_t i = 0; i < data.size(); ++i) {
    if (data[i] == '\r') {
      lines.push_back(line);
      line.clear();
      // Only a 10 right after a 13 belongs to the break; any other 10 stays in the line as text.
      if (i + 1 < data.size() && data[i + 1] == '\n') ++i;
      just_broken = true;
    } else {
      line += data[i];
      just_broken = false;
    }
  }
  // An unbroken last line still counts, while a final break adds no empty one.
  if (!data.empty() && !just_broken) lines.push_back(line);
  return lines;
}

std::string ModelKindBlock(std::string_view source, std::string_view airport_key, bool star) {
  const std::vector<std::string> lines = ModelLines(source);
  // Counted ahead because Count is written before the first section.
  const size_t count = std::count_if(lines.begin(), lines.end(),
                                     [](const std::string& line) { return StartsWith(line, 'P'); });
  const std::string key(airport_key);
  std::string out;
  auto emit = [&out](const std::string& line) { out += line + "\r\n"; };
  size_t procedure = 0, point = 0;
  bool inside = false;
  std::string runway;
  for (const std::string& line : lines) {
    if (StartsWith(line, 'P')) {
      if (inside && star) emit("RNW=" + runway);
      if (procedure == 0) {
        emit("[" + key + (star ? "_STARS]" : "_SIDS]"));
        emit("Count=" + std::to_string(count));
      }
      emit("[" + key + (star ? "_STAR_" : "_SID_") + Number(procedure, 3) + "]");
      std::string rest = Fields(line);
      const std::string id = Cut(rest);
      runway = Cut(rest);
      emit("Id=" + id);
      if (!star) emit("RNW=" + runway);
      inside = true;
      point = 0;
      ++procedure;
    } else if (StartsWith(line, 'S') && inside) {
      std::string rest = Fields(line);
      const std::string name = Cut(rest);
      // Skipped before point goes up, so the numbers stay without gaps; an empty name is still
      // written.
      if (name == " ") continue;
      const std::string latitude = Coordinate(Cut(rest));
      const std::string longitude = Coordinate(Cut(rest));
      emit("Point" + Number(point, 2) + "=Name=[" + name + "] Lat=[" + latitude + "] Lon=[" +
           longitude + "]");
      ++point;
    }
  }
  // No further P line comes to write the last procedure's held runway.
  if (inside && star) emit("RNW=" + runway);
  return out;
}

}  // namespace sidstar
