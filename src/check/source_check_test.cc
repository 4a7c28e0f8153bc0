/*
 * Runs the check of one source file on contents held in memory and compares what comes out: the
 * report text, the procedure and point totals, and the calls made to the survey. CheckContent does
 * the set-up and gathers all three into a Checked, with RecordingSurvey turning the calls into
 * text. One test compares that record, and a table of contents is held to exact reports and
 * totals. The read failure test does its own set-up, because it must still reach the report once
 * the check has thrown.
 */
#include "check/source_check.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/errors.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

// Its three fields are each closed by "|" and it ends in CR LF, so after a header it draws no
// finding and adds one point. Cases can therefore append it without changing the report they
// expect.
const std::string kPoint = "S|ALPHA|55972778|037414722|\r\n";

struct Checked {
  std::string report;
  SourceTotals totals;
  std::string surveyed;
};

// Writes what the survey is handed, one line each: "12 P id runway",
// "13 S name latitude longitude".
class RecordingSurvey : public LineSurvey {
 public:
  // The fields go into the stream as text during the call, so the record does not depend on
  // `header` once the call returns.
  void Procedure(uint64_t line, const HeaderFields& header) override {
    out << line << " P " << header.id << " " << header.runway << "\n";
  }
  // The position is left out of the record, so a wrong one would go unnoticed here. Coordinates
  // are the raw field text, and an empty longitude leaves the line ending in a blank, as in "6 S C
  // -1 ".
  void Point(uint64_t line, const PointFields& point, std::optional<GeoPoint>) override {
    out << line << " S " << point.name << " " << point.latitude << " " << point.longitude << "\n";
  }
  std::ostringstream out;
};

// Each call builds its own platform, report and survey, so no finding or total carries over from
// one content to the next. The path given to the file report is the prefix that the expected
// findings start with.
Checked CheckContent(const std::string& content) {
  MemoryPlatform platform;
  platform.AddFile("sid\\ABCD.txt", content);
  std::ostringstream out;
  CheckReport report(out);
  FileReport file(report, "sid\\ABCD.txt");
  RecordingSurvey survey;
  const SourceTotals totals = CheckSourceFile(platform, "sid\\ABCD.txt", file, survey);
  // The report is read while `file` and `report` still exist, so findings have to reach `out`
  // without waiting for their destructors.
  return {out.str(), totals, survey.out.str()};
}

TEST(CheckSourceFileTest, HandsTheSurveyWhatTheRunWrites) {
  const Checked checked =
      CheckContent("S|X|1|2|\rP|A|1|\r" + kPoint + "S| |1234567|1234567|\rP|B|2|x\rS|C|-1|2\r");
  EXPECT_EQ(checked.surveyed, "2 P A 1\n3 S ALPHA 55972778 037414722\n5 P B 2\n6 S C -1 \n");
}

TEST(CheckSourceFileTest, ReportsWhatTheConversionWillMakeOfEachLine) {
  // Reports are compared whole, so a row fixes the wording, the order and the absence of further
  // findings; an empty string means that the check stays silent.
  const struct {
    std::string content;
    // For a malformed coordinate the finding quotes the text that will be written, with a point
    // put before the last six characters: "55.9727" becomes "5" + "." + "5.9727", and an empty
    // field becomes "." alone.
    std::string report;
    uint64_t procedures;
    uint64_t points;
  } cases[] = {
      {"P|ABC1A|24|\r\n" + kPoint + "P|ABC1B|06|x\r" + kPoint, "", 2, 2},
      {"", "", 0, 0},
      // A file of lone line feeds is one line: one procedure, no point.
      {"P|ABC1A|24|\nS|ALPHA|55972778|037414722|\n",
       "sid\\ABCD.txt:1: warning: 2 lone line feeds are no line breaks, so the file reads as 1 "
       "line (the run needs CR LF or CR)\n",
       1, 0},
      // A stray line feed starts a line that is neither header nor point.
      {"P|A|1|\r\n" + kPoint + "\r\n\n" + kPoint,
       "sid\\ABCD.txt:4: warning: 1 lone line feed is no line break, so the file reads as 4 "
       "lines (the run needs CR LF or CR)\n",
       1, 1},
      {"\xEF\xBB\xBFP|A|1|\r\n" + kPoint + "P|B|2|\r\n",
       "sid\\ABCD.txt:1: warning: file begins with a byte order mark, so line 1 is neither a "
       "procedure header nor a point line and is ignored\n"
       "sid\\ABCD.txt:2: warning: point line before the first procedure header is ignored\n",
       1, 0},
      {"P|A|1|\r\n\x1aP|LOST|2|\r\n",
       "sid\\ABCD.txt:2: warning: byte 26 ends the data here; 11 bytes after it are ignored\n", 1,
       0},
      // Findings from the raw bytes come first within their line.
      {"P|A|1|\r\nS|B|1234\x1a!",
       "sid\\ABCD.txt:2: warning: byte 26 ends the data here; 1 byte after it is ignored\n"
       "sid\\ABCD.txt:2: warning: point line has 2 of 3 fields; latitude and longitude will be "
       "empty\n",
       1, 1},
      {"P|A|1|\r\n\x1a", "", 1, 0},
      {"; comment\r\n\r\n" + kPoint + "P|A|1|\r\n",
       "sid\\ABCD.txt:1: warning: line before the first procedure header is ignored\n"
       "sid\\ABCD.txt:3: warning: point line before the first procedure header is ignored\n",
       1, 0},
      {"p|A|1|\r\nP|B|1|\r\n; remark\r\n\r\ns|C|1234567|1234567|\r\n",
       "sid\\ABCD.txt:1: warning: line starts with a lower-case \"p\", so it is no procedure "
       "header and is ignored\n"
       "sid\\ABCD.txt:5: warning: line starts with a lower-case \"s\", so it is no point line and "
       "is ignored\n",
       1, 0},
      {"P|ABC1A\r\nP|ABC1B|24\rP\r",
       "sid\\ABCD.txt:1: warning: header line has 1 of 2 fields; Id and runway will be empty\n"
       "sid\\ABCD.txt:2: warning: header line has no \"|\" after its runway; runway will be "
       "empty\n"
       "sid\\ABCD.txt:3: warning: header line has 0 of 2 fields; Id and runway will be empty\n",
       3, 0},
      {"P|A|1|\rS|ALPHA|5597\rS|ALPHA|\rS|ALPHA|55972778|037414722\rS\r",
       "sid\\ABCD.txt:2: warning: point line has 2 of 3 fields; latitude and longitude will be "
       "empty\n"
       "sid\\ABCD.txt:3: warning: point line has 1 of 3 fields; latitude and longitude will be "
       "empty\n"
       "sid\\ABCD.txt:4: warning: point line has no \"|\" after its longitude; longitude will be "
       "empty\n"
       "sid\\ABCD.txt:5: warning: point line has 0 of 3 fields; name, latitude and longitude "
       "will be empty\n",
       1, 4},
      // Only the first 102 bytes count: the longitude's "|" is byte 103.
      {"P|A|1|\rS|" + std::string(81, 'N') + "|55972778|037414722|\rS|" + std::string(80, 'N') +
           "|55972778|037414722|" + std::string(300, 'x') + "\r",
       "sid\\ABCD.txt:2: warning: point line is 103 bytes long and only its first 102 count; "
       "longitude will be empty\n",
       1, 2},
      {"P|A|1|\rS|A|55.9727|-0374147|\rS|B|-1234567|N1234567|\rS|C||0374147220|\r",
       "sid\\ABCD.txt:2: warning: latitude \"55.9727\" is not an optional minus sign followed by "
       "at least 7 digits; it will be written as \"5.5.9727\"\n"
       "sid\\ABCD.txt:3: warning: longitude \"N1234567\" is not an optional minus sign followed "
       "by at least 7 digits; it will be written as \"N1.234567\"\n"
       "sid\\ABCD.txt:4: warning: latitude \"\" is not an optional minus sign followed by at "
       "least 7 digits; it will be written as \".\"\n",
       1, 3},
      // A blank name drops the point as designed, whatever else the line holds.
      {"P|A|1|\rS| |0|0|\rS| \rS|  |1234567|1234567|\r",
       "sid\\ABCD.txt:2: info: point named \" \" is dropped, as designed\n"
       "sid\\ABCD.txt:3: warning: point line has 1 of 3 fields; name, latitude and longitude "
       "will be empty\n",
       1, 2},
      {"P|A[1]|2=|\rS|X]\"\xC4|1234567|1234567|\r",
       "sid\\ABCD.txt:1: warning: Id \"A[1]\" holds \"[\" and \"]\" and will be written "
       "unchanged into the key=value file\n"
       "sid\\ABCD.txt:1: warning: runway \"2=\" holds \"=\" and will be written unchanged into "
       "the key=value file\n"
       "sid\\ABCD.txt:2: warning: name \"X]\\\"\\xC4\" holds \"]\" and will be written unchanged "
       "into the key=value file\n",
       1, 1},
  };
  for (const auto& c : cases) {
    const Checked checked = CheckContent(c.content);
    // The content is added to the message because the loop has no other label for the row that
    // failed.
    EXPECT_EQ(checked.report, c.report) << c.content;
    EXPECT_EQ(checked.totals.procedures, c.procedures) << c.content;
    EXPECT_EQ(checked.totals.points, c.points) << c.content;
  }
}

TEST(CheckSourceFileTest, ReadFailureRaisesAfterTheFindingsSoFar) {
  MemoryPlatform platform;
  platform.AddFile("sid\\ABCD.txt", "p\r" + std::string(300, 'x'));
  // Reads: the byte scan takes 4 (3 blocks and the end), the walk fails at
  // its second.
  platform.FailOperation(Operation::kRead, 6, 1117);
  // Declared outside the try block so that the findings can still be read after the error has been
  // caught.
  std::ostringstream out;
  CheckReport report(out);
  FileReport file(report, "sid\\ABCD.txt");
  try {
    RecordingSurvey survey;
    CheckSourceFile(platform, "sid\\ABCD.txt", file, survey);
    // Reached only when the check returns normally; without it, a swallowed read error would get
    // past the catch block unnoticed.
    FAIL() << "no error raised";
  } catch (const EInOutError& error) {
    // The number must be the one given to FailOperation, which shows that the error comes through
    // unchanged.
    EXPECT_EQ(error.Number(), 1117);
  }
  EXPECT_EQ(out.str(),
            "sid\\ABCD.txt:1: warning: line starts with a lower-case \"p\", so it is no "
            "procedure header and is ignored\n");
}

}  // namespace
}  // namespace sidstar
