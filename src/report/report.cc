#include "report/report.h"

#include <map>
#include <sstream>
#include <vector>

#include "check/airport_check.h"
#include "map/airport_model.h"
#include "map/map_sources.h"
#include "map/point_warnings.h"
#include "map/svg_map.h"
#include "platform/errors.h"
#include "platform/exit_status.h"
#include "platform/notice_text.h"
#include "report/airport_page.h"
#include "report/index_page.h"
#include "report/report_folder.h"
#include "text/shown_text.h"

namespace sidstar {
namespace {

// The source files of every airport, by page name, so keys that differ in
// letter case are one airport as for --map.
std::map<std::string, std::vector<MapFile>> FilesByAirport(Platform& platform) {
  std::map<std::string, std::vector<MapFile>> airports;
  ForEachMapSource(
      platform, std::nullopt,
      [&](const MapSource& source) {
        airports[PageName(source.names.airport_key)].push_back(
            MapFile{&source.kind, source.names.airport_key, source.names.source_path});
      },
      // A site without a folder's airports would pass for the whole cycle.
      [](std::string_view folder, const std::string& message) {
        throw Exception(ControlBytesEscaped(folder) + ": folder cannot be listed (" + message +
                        ")");
      });
  return airports;
}

// Every airport's changes since `old_tree`, by page name.
std::map<std::string, std::vector<ChangeNote>> ChangesByAirport(Platform& old_tree,
                                                                Platform& new_tree) {
  class Notes : public DiffSink {
   public:
    void Airport(std::string_view airport, std::span<const Change> changes) override {
      std::vector<ChangeNote>& notes = by_page[PageName(airport)];
      for (const Change& change : changes) notes.push_back(NoteOf(change));
    }
    std::map<std::string, std::vector<ChangeNote>> by_page;
  } sink;
  DiffCycles(old_tree, new_tree, std::nullopt, sink);
  return std::move(sink.by_page);
}

// An airport's findings of the check, and the points its map marks.
struct AirportFindings {
  std::vector<FindingNote> notes;
  PointWarnings points;
};

// Every airport's findings of the check, by page name: one walk of the
// tree, as --check makes it.
std::map<std::string, AirportFindings> FindingsByAirport(Platform& platform) {
  class Notes : public FindingSink {
   public:
    void Add(const Finding& finding) override {
      AirportFindings& airport = by_page[PageName(finding.airport_key)];
      airport.notes.push_back(FindingNote{std::string(finding.path), finding.line,
                                          finding.severity == Severity::kWarning,
                                          std::string(finding.text), finding.position});
      airport.points.Add(finding);
    }
    void EndPass(const PassSummary&) override {}
    std::map<std::string, AirportFindings> by_page;
  } sink;
  CheckAllAirports(platform, sink);
  return std::move(sink.by_page);
}

}  // namespace

int WriteReport(Platform& platform, const std::string& dir, std::ostream& err, Platform* old_tree) {
  return WriteReport(platform, platform, dir, err, old_tree);
}

int WriteReport(Platform& platform, Platform& site, const std::string& dir, std::ostream& err,
                Platform* old_tree) {
  const std::string refusal = PrepareReportFolder(site, dir);
  if (!refusal.empty()) {
    err << OneLineNotice(dir) << ": " << refusal << "; nothing written\n";
    return kExitFailure;
  }
  bool failed = false;
  std::vector<AirportSummary> summaries;
  try {
    std::map<std::string, std::vector<ChangeNote>> changes;
    if (old_tree != nullptr) changes = ChangesByAirport(*old_tree, platform);
    const std::vector<ChangeNote> none;
    const std::map<std::string, AirportFindings> findings = FindingsByAirport(platform);
    const AirportFindings no_findings;
    for (auto& [page, files] : FilesByAirport(platform)) {
      const auto noted = findings.find(page);
      const AirportFindings& airport = noted != findings.end() ? noted->second : no_findings;
      const std::vector<FindingNote>& found_here = airport.notes;
      const AirportModel model = LoadAirport(platform, std::move(files), airport.points, err);
      const MapLayout layout = LayOut(model, kMapSize, kMapMargin);
      std::ostringstream html;
      if (old_tree != nullptr) {
        bool unlisted = false;
        const AirportModel old = LoadAirport(
            *old_tree, AirportFiles(*old_tree, model.key, err, unlisted), PointWarnings(), err);
        const auto found = changes.find(page);
        const AirportHistory history{old, found != changes.end() ? found->second : none};
        summaries.push_back(WriteAirportPage(html, model, layout, found_here, &history));
      } else {
        summaries.push_back(WriteAirportPage(html, model, layout, found_here, nullptr));
      }
      failed = failed || model.failed;
      WriteWholeFile(site, dir, page, html.str());
    }
    std::ostringstream index;
    WriteIndexPage(index, summaries, old_tree != nullptr);
    WriteWholeFile(site, dir, "index.html", index.str());
  } catch (const EInOutError& error) {
    err << OneLineNotice(dir) << ": the report could not be written (" << error.Message() << ")\n";
    return kExitFailure;
  }
  return failed ? kExitFailure : kExitSuccess;
}

}  // namespace sidstar
