/*
 * Runs the airport check over excerpts of real source files and compares what reaches a sink with
 * what is expected. RealExcerpt reads the excerpts from disk into a map from source path to lines;
 * a test may edit that map, Load writes it to an in-memory platform, and CollectingSink keeps the
 * warnings and pass summaries. The unchanged excerpt must give no warning, which lets the
 * injection tests put every warning down to the edits they made. Indexes count from 0 and reported
 * lines from 1, hence the `+ 1` in expected texts.
 */
#include "check/airport_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "geo/geo.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

const std::string kReal = SIDSTAR_SOURCE_DIR "/src/check/testdata/real/";
const char* const kRealFiles[] = {"sid\\KIAH.txt", "star\\KIAH.txt", "sid\\KMIA.txt",
                                  "star\\KMIA.txt", "star\\KMWO.txt"};

std::string DiskPath(const std::string& path) {
  std::string disk = kReal + path;
  // Source paths separate folders with a backslash; the disk path needs a slash, so `sid\KIAH.txt`
  // is read from `sid/KIAH.txt` under kReal.
  for (char& c : disk) c = c == '\\' ? '/' : c;
  return disk;
}

// The excerpt as lines (without CR LF), by source path.
std::map<std::string, std::vector<std::string>> RealExcerpt() {
  std::map<std::string, std::vector<std::string>> files;
  for (const char* path : kRealFiles) {
    std::ifstream in(DiskPath(path), std::ios::binary);
    std::string line;
    while (std::getline(in, line, '\n')) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // The map entry comes into being with the first line, so a file that is empty or cannot be
      // opened has none, and the file counts in RealExcerptGivesNoWarning fall short.
      files[path].push_back(line);
    }
  }
  return files;
}

void Load(MemoryPlatform& platform, const std::map<std::string, std::vector<std::string>>& files) {
  for (const auto& [path, lines] : files) {
    std::string content;
    // The source reader breaks lines at a carriage return; with a line feed alone the whole file
    // would be one line.
    for (const std::string& line : lines) content += line + "\r\n";
    platform.AddFile(path, content);
  }
}

struct Collected {
  std::vector<std::string> warnings;  // "path:line: text"
  // Filled together with `warnings`: positions[i] belongs to warnings[i].
  std::vector<std::optional<GeoPoint>> positions;
  std::vector<PassSummary> summaries;
};

class CollectingSink : public FindingSink {
 public:
  void Add(const Finding& finding) override {
    if (finding.severity != Severity::kWarning) return;
    collected.warnings.push_back(std::string(finding.path) + ":" + std::to_string(finding.line) +
                                 ": " + std::string(finding.text));
    collected.positions.push_back(finding.position);
  }
  void EndPass(const PassSummary& summary) override { collected.summaries.push_back(summary); }
  Collected collected;
};

Collected CheckAll(const std::map<std::string, std::vector<std::string>>& files) {
  MemoryPlatform platform;
  Load(platform, files);
  CollectingSink sink;
  CheckAllAirports(platform, sink);
  return sink.collected;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  // A closing separator adds no empty field: "S|ABC|1|2|" gives S, ABC, 1 and 2, so the name is
  // field 1, the latitude field 2 and the longitude field 3.
  for (std::string field; std::getline(in, field, '|');) fields.push_back(field);
  return fields;
}

GeoPoint PositionOfLine(const std::string& line) {
  const std::vector<std::string> f = Fields(line);
  // `line` must be a point line whose two coordinates read as degrees; the optional is
  // dereferenced unchecked.
  return *PositionOf(f[2], f[3]);
}

TEST(AirportCheckTest, RealExcerptGivesNoWarning) {
  const Collected collected = CheckAll(RealExcerpt());
  EXPECT_EQ(collected.warnings, std::vector<std::string>{});
  // The SID pass ends first, then the STAR pass; 2 and 3 are their shares of kRealFiles.
  ASSERT_EQ(collected.summaries.size(), 2u);
  EXPECT_EQ(collected.summaries[0].totals.files, 2u);
  EXPECT_EQ(collected.summaries[1].totals.files, 3u);
}

std::string Negated(const std::string& field) {
  return field[0] == '-' ? field.substr(1) : "-" + field;
}

// Every 47th point of the excerpt and every point of KMWO, each slipped three ways: every slip that
// takes the point 600 NM from every other point of its airport is the one
// warning, at its line, with the hint that undoes it.
TEST(AirportCheckTest, InjectedSlipsAreReportedAtTheirLineWithTheirHint) {
  const auto real = RealExcerpt();
  std::map<std::string, std::vector<GeoPoint>> airport_points;
  for (const auto& [path, lines] : real) {
    // The four characters after the backslash, so `sid\KIAH.txt` and `star\KIAH.txt` pool their
    // points under KIAH.
    const std::string key = path.substr(path.find('\\') + 1, 4);
    for (const std::string& line : lines) {
      if (line.rfind("S|", 0) == 0) airport_points[key].push_back(PositionOfLine(line));
    }
  }
  int checked = 0;
  int counter = 0;
  for (const auto& [path, lines] : real) {
    const std::string key = path.substr(path.find('\\') + 1, 4);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].rfind("S|", 0) != 0) continue;
      // Every point of the small airport, whose reference rests on three.
      if (++counter % 47 != 0 && key != "KMWO") continue;
      const std::vector<std::string> f = Fields(lines[i]);
      // The hint follows from the sign before the slip: negating "-95" drops its minus, so the
      // hint is a missing one.
      const struct {
        std::string latitude, longitude, hint;
      } slips[] = {
          {Negated(f[2]), f[3],
           f[2][0] == '-' ? "a missing minus sign on the latitude?"
                          : "a minus sign too many on the latitude?"},
          {f[2], Negated(f[3]),
           f[3][0] == '-' ? "a missing minus sign on the longitude?"
                          : "a minus sign too many on the longitude?"},
          {f[3], f[2], "latitude and longitude swapped?"},
      };
      for (const auto& slip : slips) {
        const std::string slipped = "S|" + f[1] + "|" + slip.latitude + "|" + slip.longitude + "|";
        const GeoPoint moved = *PositionOf(slip.latitude, slip.longitude);
        bool far = true;
        const GeoPoint original = PositionOfLine(lines[i]);
        // A swap can put a longitude beyond 90 degrees into the latitude. Such a point is off the
        // globe, so it is expected to be reported without measuring any distance.
        if (InRange(moved)) {
          bool skipped_self = false;
          for (const GeoPoint& other : airport_points[key]) {
            // Passes over one point at the original place, the slipped point itself. A second
            // point at the same place is another use of the fix and is measured like the rest.
            if (!skipped_self && other.latitude == original.latitude &&
                other.longitude == original.longitude) {
              skipped_self = true;
              continue;
            }
            if (DistanceNm(moved, other) < 600) far = false;
          }
        }
        if (!far) continue;
        // A fresh copy for each slip, so that slips never add up and one warning is the right
        // count.
        auto files = real;
        files[path][i] = slipped;
        MemoryPlatform platform;
        Load(platform, files);
        CollectingSink sink;
        CheckAirport(platform, key, sink);
        const Collected& collected = sink.collected;
        // ASSERT rather than EXPECT, because the lines below read warnings[0].
        ASSERT_EQ(collected.warnings.size(), 1u) << slipped;
        const std::string at = path + ":" + std::to_string(i + 1) + ": ";
        EXPECT_EQ(collected.warnings[0].rfind(at, 0), 0u) << collected.warnings[0];
        EXPECT_NE(collected.warnings[0].find("; " + slip.hint), std::string::npos)
            << collected.warnings[0];
        ++checked;
      }
    }
  }
  // Keeps the test from passing with little or nothing tried, as when the excerpt is missing or
  // the 600 NM condition rules out nearly every slip.
  EXPECT_GT(checked, 100);
}

// The first line of `lines` at or after `from` that starts with `prefix`.
size_t FindLine(const std::vector<std::string>& lines, const std::string& prefix, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i) {
    if (lines[i].rfind(prefix, 0) == 0) return i;
  }
  // ASSERT macros return void and would not compile in a function with a result, so the failure is
  // recorded and the function returns normally.
  ADD_FAILURE() << "no line starts with " << prefix;
  return lines.size();
}

TEST(AirportCheckTest, InjectedInconsistenciesAreReportedAtTheirLineNamingTheOtherPlace) {
  auto files = RealExcerpt();
  std::vector<std::string>& star = files["star\\KIAH.txt"];
  // A fix placed 0.06 NM (shown rounded up) off where the airport's first procedure puts it:
  // its second use in the STAR file, against the first in the SID file.
  const std::string fix = Fields(star[FindLine(star, "S|")])[1];
  // The inner search finds the first use; the outer one starts on the line after it.
  const size_t second = FindLine(star, "S|" + fix + "|", FindLine(star, "S|" + fix + "|") + 1);
  std::vector<std::string> f = Fields(star[second]);
  // The shift is well above kFixPlacementToleranceNm, yet small enough that the point is not
  // judged astray, which would keep it out of the fix comparison.
  f[2] = std::to_string(std::stol(f[2]) + 1000);
  star[second] = "S|" + f[1] + "|" + f[2] + "|" + f[3] + "|";
  // A procedure listed again under the same Id and runway, one fix changed.
  std::vector<std::string>& sid = files["sid\\KMIA.txt"];
  const size_t header = FindLine(sid, "P|");
  const size_t end = FindLine(sid, "P|", header + 1);
  std::vector<std::string> copy(sid.begin() + header, sid.begin() + end);
  // Only the name changes. The position stays as plausible as before, so the differing points hash
  // is all there is to report.
  copy.back() = "S|QQQQQ|" + Fields(copy.back())[2] + "|" + Fields(copy.back())[3] + "|";
  // Appending leaves the numbers of all earlier lines as they were. The range comes from a
  // separate vector because a vector must not insert a range of its own elements.
  sid.insert(sid.end(), copy.begin(), copy.end());

  const Collected collected = CheckAll(files);
  const std::vector<std::string> h = Fields(sid[header]);
  // SID files are surveyed before STAR files, so the first placement is in the SID file if the fix
  // occurs there. The search is written out because FindLine would fail the test on a miss.
  const std::string kiah_first = [&] {
    const std::vector<std::string>& kiah_sid = files["sid\\KIAH.txt"];
    for (size_t i = 0; i < kiah_sid.size(); ++i) {
      if (kiah_sid[i].rfind("S|" + fix + "|", 0) == 0)
        return "sid\\KIAH.txt:" + std::to_string(i + 1);
    }
    return "star\\KIAH.txt:" + std::to_string(FindLine(star, "S|" + fix + "|") + 1);
  }();
  // Warnings are grouped by airport, so KIAH's STAR file precedes KMIA's SID file. The copied
  // header's line follows from the sizes: 100 lines plus a copy of 5 make 105, and 105 - 5 + 1 =
  // 101.
  EXPECT_EQ(collected.warnings,
            (std::vector<std::string>{
                "star\\KIAH.txt:" + std::to_string(second + 1) + ": fix \"" + fix +
                    "\" lies 0.07 NM from where " + kiah_first + " places it",
                "sid\\KMIA.txt:" + std::to_string(sid.size() - copy.size() + 1) +
                    ": procedure Id \"" + h[1] + "\" with runway \"" + h[2] +
                    "\" is also listed at sid\\KMIA.txt:" + std::to_string(header + 1) +
                    " with other points; which one is meant?",
            }));
  ASSERT_TRUE(collected.positions[0].has_value());
  // A procedure listed twice is about no single point, so its finding has no position.
  EXPECT_FALSE(collected.positions[1].has_value());
}

TEST(AirportCheckTest, OneAirportWhateverTheLetterCase) {
  MemoryPlatform platform;
  Load(platform, RealExcerpt());
  CollectingSink sink;
  EXPECT_TRUE(CheckAirport(platform, "kmwo", sink));
  ASSERT_EQ(sink.collected.summaries.size(), 2u);
  // A pass without a file for the airport still ends with a summary, of zero files.
  EXPECT_EQ(sink.collected.summaries[0].totals.files, 0u);
  EXPECT_EQ(sink.collected.summaries[1].totals.files, 1u);
  EXPECT_EQ(sink.collected.summaries[1].totals.points, 3u);
  CollectingSink none;
  // Part of an airport's name is no match: the result is false and no pass is summed up.
  EXPECT_FALSE(CheckAirport(platform, "KMW", none));
  EXPECT_TRUE(none.collected.summaries.empty());
}

}  // namespace
}  // namespace sidstar
