/*
 * Checks a source file in two looks through one reader: ScanBytes collects facts about the raw
 * bytes, then the file is rewound and read line by line. LineWalk sorts each line by kind, sends
 * its findings to the report and its procedures and points to the survey, and counts both.
 * Findings from the byte scan wait in a sorted list and are slipped in as the walk reaches their
 * lines, so the report comes out in line order.
 */
#include "check/source_check.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "check/byte_scan.h"
#include "check/line_check.h"
#include "convert/line_format.h"
#include "convert/source_reader.h"
#include "text/text.h"

namespace sidstar {
namespace {

struct FileFinding {
  uint64_t line;
  CheckRule rule;
  std::string text;
};

// The findings that only the raw bytes show, in line order, so they can be
// merged into the findings of the line walk.
std::vector<FileFinding> ByteFindings(const ByteFacts& facts) {
  std::vector<FileFinding> findings;
  if (facts.byte_order_mark) {
    findings.push_back({1, CheckRule::kByteOrderMark,
                        "file begins with a byte order mark, so line 1 is neither a procedure "
                        "header nor a point line and is ignored"});
  }
  // With 3 lone line feeds in a file of CR LF lines, the text around each one stays joined, which
  // is why the message also gives the number of lines read.
  if (facts.lone_line_feeds > 0) {
    std::string text = Counted(facts.lone_line_feeds, "lone line feed");
    text.append(facts.lone_line_feeds == 1 ? " is no line break" : " are no line breaks");
    text.append(", so the file reads as ").append(Counted(facts.lines, "line"));
    findings.push_back({facts.first_lone_line_feed_line, CheckRule::kLoneLineFeed,
                        text.append(" (the run needs CR LF or CR)")});
  }
  // An end marker that is the file's last byte cuts nothing off and gives no finding.
  if (facts.end_marker && facts.bytes_after_end_marker > 0) {
    std::string text = "byte 26 ends the data here; ";
    text.append(Counted(facts.bytes_after_end_marker, "byte"));
    text.append(facts.bytes_after_end_marker == 1 ? " after it is" : " after it are");
    findings.push_back(
        {facts.end_marker_line, CheckRule::kBytesAfterEndMarker, text.append(" ignored")});
  }
  std::stable_sort(findings.begin(), findings.end(),
                   [](const FileFinding& a, const FileFinding& b) { return a.line < b.line; });
  return findings;
}

// Lines must be taken in ascending order, and Finish called once after the last. The report and
// the survey are held by reference and must outlive the walk.
class LineWalk {
 public:
  LineWalk(FileReport& report, const ByteFacts& facts, LineSurvey& survey)
      : report_(report),
        byte_order_mark_(facts.byte_order_mark),
        pending_(ByteFindings(facts)),
        survey_(survey) {}

  void Take(const SourceLine& line) {
    // Comes before the line's own checks and before the early return, so a byte finding precedes
    // the line findings of the same line.
    ReportPendingUpTo(line.number);
    // The byte order mark finding already says why line 1 carries nothing.
    if (line.number == 1 && byte_order_mark_) return;
    switch (KindOfLine(line.text)) {
      case LineKind::kHeader:
        survey_.Procedure(line.number, CheckHeaderLine(line, report_));
        ++totals_.procedures;
        break;
      case LineKind::kPoint:
        if (totals_.procedures == 0) {
          CheckIgnoredLine(line, true, report_);
        } else if (const std::optional<CheckedPoint> point = CheckPointLine(line, report_)) {
          survey_.Point(line.number, point->fields, point->position);
          ++totals_.points;
        }
        break;
      case LineKind::kOther:
        CheckIgnoredLine(line, totals_.procedures == 0, report_);
        break;
    }
  }

  SourceTotals Finish() {
    // Flushes what is still pending, whatever line it names, even one past the last line taken.
    ReportPendingUpTo(UINT64_MAX);
    return totals_;
  }

 private:
  void ReportPendingUpTo(uint64_t line) {
    while (next_pending_ < pending_.size() && pending_[next_pending_].line <= line) {
      const FileFinding& finding = pending_[next_pending_];
      report_.Add(finding.line, finding.rule, finding.text);
      ++next_pending_;
    }
  }

  FileReport& report_;
  bool byte_order_mark_;
  std::vector<FileFinding> pending_;
  // Index of the first finding not yet reported; it only moves forward, so each is reported once.
  size_t next_pending_ = 0;
  LineSurvey& survey_;
  SourceTotals totals_;
};

}  // namespace

SourceTotals CheckSourceFile(Platform& platform, const std::string& path, FileReport& report,
                             LineSurvey& survey) {
  // One open file for both looks, so a file replaced meanwhile cannot give
  // findings of two versions.
  SourceReader reader(platform, path);
  reader.Open();
  const ByteFacts facts = ScanBytes(reader);
  reader.Rewind();
  LineWalk walk(report, facts, survey);
  for (uint64_t number = 1; !reader.AtEnd(); ++number) {
    const std::string_view text = reader.ReadLine();
    walk.Take(SourceLine{number, text, reader.LastLineLength()});
  }
  reader.Close();
  return walk.Finish();
}

}  // namespace sidstar
