#include "report/report.h"

#include <map>
#include <optional>
#include <set>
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
#include "platform/path_rules.h"
#include "report/airport_page.h"
#include "report/index_page.h"
#include "report/report_folder.h"
#include "text/shown_text.h"

namespace sidstar {
namespace {

// An airport in the working tree and in OLD. The working tree's files are
// the check's to list and read.
struct AirportSources {
  bool now = false;
  std::vector<MapFile> old;
};

// By folded key, the order of the check, the diff and the index alike.
using SourcesByAirport = std::map<std::string, AirportSources>;

// A site without a folder's airports would pass for the whole cycle.
[[noreturn]] void StopAtUnlisted(std::string_view folder, std::string_view tree,
                                 const std::string& message) {
  throw Exception(ControlBytesEscaped(folder) + std::string(tree) + ": folder cannot be listed (" +
                  message + ")");
}

// The check's findings of one airport, and the points its map marks.
class AirportFindings : public FindingSink {
 public:
  void Add(const Finding& finding) override {
    notes.push_back(FindingNote{std::string(finding.path), finding.line,
                                finding.severity == Severity::kWarning, std::string(finding.text),
                                finding.position});
    points.Add(finding);
  }
  void EndPass(const PassSummary&) override {}
  std::vector<FindingNote> notes;
  PointWarnings points;
};

// Writes the site's pages airport by airport, holding one airport's model,
// findings and changes at a time, and what the index tells of each.
class SiteWriter {
 public:
  SiteWriter(Platform& sources, Platform& site, const std::string& dir, std::ostream& err,
             Platform* old_tree)
      : site_(site), dir_(dir), err_(err), old_tree_(old_tree), checker_(sources) {
    // The airports are those the check lists, so every page is checked.
    checker_.ForEachUnlisted([](std::string_view folder, const std::string& message) {
      StopAtUnlisted(folder, "", message);
    });
    checker_.ForEachKey([&](const std::string& key) { airports_[key].now = true; });
    if (old_tree != nullptr) {
      // Only names are held: the listings themselves hold as much while a
      // run walks them.
      ForEachMapSource(
          *old_tree, std::nullopt,
          [&](const MapSource& source) {
            airports_[Folded(source.names.airport_key)].old.push_back(
                MapFile{&source.kind, source.names.airport_key, source.names.source_path});
          },
          [](std::string_view folder, const std::string& message) {
            StopAtUnlisted(folder, " in the old tree", message);
          });
    }
    next_ = airports_.begin();
  }

  // Writes the page of every airport up to and including `key` that is not
  // written yet, the one of `key` with `changes`.
  void WriteUpTo(const std::string& key, const std::vector<ChangeNote>& changes) {
    const std::vector<ChangeNote> none;
    for (; next_ != airports_.end() && next_->first < key; ++next_) WritePage(*next_, none);
    if (next_ != airports_.end() && next_->first == key) WritePage(*next_++, changes);
  }

  void WriteRest() {
    const std::vector<ChangeNote> none;
    for (; next_ != airports_.end(); ++next_) WritePage(*next_, none);
  }

  void WriteIndex() {
    std::ostringstream index;
    WriteIndexPage(index, summaries_, old_tree_ != nullptr);
    WriteWholeFile(site_, dir_, "index.html", index.str());
  }

  // Removes the pages of airports an earlier report had and this one has not.
  void RemoveStalePages();

  bool failed() const { return failed_; }

 private:
  void WritePage(const SourcesByAirport::value_type& airport,
                 const std::vector<ChangeNote>& changes);

  Platform& site_;
  const std::string& dir_;
  std::ostream& err_;
  Platform* old_tree_;
  AirportChecker checker_;
  SourcesByAirport airports_;
  SourcesByAirport::const_iterator next_;
  std::vector<AirportSummary> summaries_;
  bool failed_ = false;
};

void SiteWriter::WritePage(const SourcesByAirport::value_type& airport,
                           const std::vector<ChangeNote>& changes) {
  const auto& [key, files] = airport;
  // The check reads the airport's files once, for its findings and the map.
  AirportFindings findings;
  AirportModelBuilder builder(err_);
  checker_.Check(key, findings, builder);
  AirportModel model = builder.Take(findings.points);
  std::optional<AirportModel> old;
  if (old_tree_ != nullptr) {
    old = LoadAirport(*old_tree_, files.old, PointWarnings(), err_);
    if (!files.now) model.key = old->key;
  }
  // An airport gone since OLD is drawn where OLD had it.
  const MapLayout layout =
      LayOut(model.points.empty() && old ? *old : model, kMapSize, kMapMargin, true);
  std::ostringstream html;
  if (old) {
    const AirportHistory history{*old, changes};
    summaries_.push_back(WriteAirportPage(html, model, layout, findings.notes, &history));
  } else {
    summaries_.push_back(WriteAirportPage(html, model, layout, findings.notes, nullptr));
  }
  failed_ = failed_ || model.failed;
  WriteWholeFile(site_, dir_, summaries_.back().page, html.str());
}

// A page this program may have written: an upper-cased key and ".html".
bool IsAirportPageName(std::string_view name) {
  constexpr std::string_view kSuffix = ".html";
  if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) return false;
  const std::string_view stem = name.substr(0, name.size() - kSuffix.size());
  return Folded(stem) == stem;
}

void SiteWriter::RemoveStalePages() {
  std::set<std::string, std::less<>> written;
  for (const AirportSummary& summary : summaries_) written.insert(summary.page);
  std::vector<std::string> stale;
  ListingEntry entry;
  std::unique_ptr<Listing> listing =
      site_.OpenListing(dir_ + "\\*.html", entry, ListingDetail::kAttributes);
  for (bool more = listing != nullptr; more; more = listing->Next(entry)) {
    if ((entry.attributes & kAttributeDirectory) == 0 && IsAirportPageName(entry.name) &&
        !written.contains(entry.name)) {
      stale.push_back(entry.name);
    }
  }
  listing.reset();
  for (const std::string& name : stale) {
    if (!site_.RemoveFile(dir_ + "\\" + name)) {
      err_ << OneLineNotice(dir_ + "\\" + name)
           << ": the page of an airport no longer in the tree could not be removed\n";
      failed_ = true;
    }
  }
}

// Hands each airport's changes to the writer as the diff finds them, so
// pages are written in one walk of both trees.
class PagesOnChanges : public DiffSink {
 public:
  explicit PagesOnChanges(SiteWriter& writer) : writer_(writer) {}
  void Airport(std::string_view airport, std::span<const Change> changes) override {
    std::vector<ChangeNote> notes;
    for (const Change& change : changes) notes.push_back(NoteOf(change));
    writer_.WriteUpTo(std::string(airport), notes);
  }

 private:
  SiteWriter& writer_;
};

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
  try {
    SiteWriter writer(platform, site, dir, err, old_tree);
    if (old_tree != nullptr) {
      PagesOnChanges pages(writer);
      DiffCycles(*old_tree, platform, std::nullopt, pages);
    }
    writer.WriteRest();
    writer.WriteIndex();
    writer.RemoveStalePages();
    return writer.failed() ? kExitFailure : kExitSuccess;
  } catch (const EInOutError& error) {
    err << OneLineNotice(dir) << ": the report could not be written (" << error.Message() << ")\n";
    return kExitFailure;
  }
}

}  // namespace sidstar
