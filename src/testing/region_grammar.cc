/*
 * Checks a region file by walking its lines once with a cursor and stopping at the first one that
 * breaks the format. A block header gives the key and the kind, the count line gives the number of
 * sections, and both decide what each following line must be. Line ends are checked separately and
 * first, since the walk splits only at 13 10. The last function tests whether a shorter file was
 * cut between blocks.
 */
#include "testing/region_grammar.h"

#include <string>
#include <vector>

namespace sidstar {
namespace {

// Text after the last 13 10 is dropped and a lone 10 stays inside its line: "a\nb\r\nc" gives the
// single line "a\nb". The views point into `content`, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view content) {
  std::vector<std::string_view> lines;
  for (size_t end; (end = content.find("\r\n")) != std::string_view::npos;) {
    lines.push_back(content.substr(0, end));
    content.remove_prefix(end + 2);
  }
  return lines;
}

// Pads but never cuts: 7 in width 3 gives "007", 1000 gives "1000".
std::string Number(size_t value, size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// Walks the lines of a region file, one kind block after the other.
class GrammarWalk {
 public:
  explicit GrammarWalk(std::string_view content) : lines_(SplitLines(content)) {}

  std::string Violation() {
    while (error_.empty() && next_ < lines_.size()) KindBlock();
    return error_;
  }

 private:
  void KindBlock() {
    const std::string_view header = Take();
    const bool star = header.ends_with("_STARS]");
    if (!header.starts_with('[') || !(star || header.ends_with("_SIDS]"))) {
      return Fail("a block header line");
    }
    // Takes off "[" and the ending: "[ABCD_STARS]" has 12 characters, less 8 leaves the 4 of
    // "ABCD"; "[ABCD_SIDS]" has 11, less 7.
    const std::string_view key = header.substr(1, header.size() - (star ? 8 : 7));
    const size_t count = CountLine();
    for (size_t section = 0; error_.empty() && section < count; ++section) {
      Section(key, star, section);
    }
  }

  size_t CountLine() {
    const std::string_view line = Take();
    // The minimum keeps substr from throwing on a line shorter than "Count=". At most 9 digits
    // keep the number within the range of stoul.
    const std::string_view digits = line.substr(std::min<size_t>(line.size(), 6));
    const bool decimal = !digits.empty() && digits.size() <= 9 && digits[0] != '0' &&
                         digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (!line.starts_with("Count=") || !decimal) {
      Fail("a count line above 0");
      return 0;
    }
    return std::stoul(std::string(digits));
  }

  void Section(std::string_view key, bool star, size_t number) {
    std::string expected = "[";
    expected.append(key).append(star ? "_STAR_" : "_SID_").append(Number(number, 3)).append("]");
    // A section beyond the count never gets here: KindBlock meets its line where a block header
    // should stand and fails.
    if (Take() != expected) return Fail(expected);
    if (!Take().starts_with("Id=")) return Fail("an Id line");
    if (!star && !Take().starts_with("RNW=")) return Fail("a runway line");
    // Stops at the first line that is not a point, so a section without points passes.
    for (size_t point = 0; error_.empty() && Peek().starts_with("Point"); ++point) {
      PointLine(point);
    }
    if (star && !Take().starts_with("RNW=")) return Fail("a runway line");
  }

  void PointLine(size_t number) {
    const std::string_view line = Take();
    const std::string start = "Point" + Number(number, 2) + "=Name=[";
    if (!line.starts_with(start) || !line.ends_with("]") ||
        line.find("] Lat=[", start.size()) == std::string_view::npos ||
        line.find("] Lon=[", start.size()) == std::string_view::npos) {
      Fail(start + "...] Lat=[...] Lon=[...]");
    }
  }

  std::string_view Peek() const { return next_ < lines_.size() ? lines_[next_] : ""; }
  // Past the end it gives an empty line, which no rule accepts, so a truncated file fails as a
  // wrong line would.
  std::string_view Take() { return next_ < lines_.size() ? lines_[next_++] : ""; }

  void Fail(const std::string& expected) {
    // Take has already moved on, so next_ is the number, counted from 1, of the line just taken.
    error_ = "line " + std::to_string(next_) + ": expected " + expected;
  }

  std::vector<std::string_view> lines_;
  size_t next_ = 0;
  std::string error_;
};

}  // namespace

std::string LineEndViolation(std::string_view content) {
  if (!content.empty() && !content.ends_with("\r\n")) return "the last line has no 13 10";
  for (size_t at = content.find('\r'); at != std::string_view::npos;
       at = content.find('\r', at + 1)) {
    if (at + 1 == content.size() || content[at + 1] != '\n') {
      return "a 13 inside a line at byte " + std::to_string(at);
    }
  }
  return "";
}

std::string RegionGrammarViolation(std::string_view content) {
  return GrammarWalk(content).Violation();
}

bool IsWholeBlockPrefix(std::string_view content, std::string_view complete) {
  if (!complete.starts_with(content)) return false;
  if (content.size() == complete.size()) return true;
  const std::string_view rest = complete.substr(content.size());
  const std::string_view next_line = rest.substr(0, rest.find("\r\n"));
  // A cut before "[ABCD_SID_001]" is refused, as that line opens a section and not a block. Empty
  // content passes when `complete` begins with a block header.
  return next_line.starts_with('[') &&
         (next_line.ends_with("_SIDS]") || next_line.ends_with("_STARS]"));
}

}  // namespace sidstar
