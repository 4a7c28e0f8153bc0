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
#include "platform/staging.h"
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
  std::string page;  // its file name in the site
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
  SiteWriter(Platform& sources, const CommandDir& site, const PreparedFolder& prepared,
             std::ostream& err, Platform* old_tree)
      : site_(site.platform),
        dir_(site.path),
        shown_(site.shown),
        earlier_(prepared.earlier),
        err_(err),
        old_tree_(old_tree),
        read_(ReadingOf(sources)),
        checker_(sources) {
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
    for (const std::string& name : earlier_.names) earlier_keys_.insert(site_.NameKey(name));
    LookUpEntries(prepared.entries);
    NamePages();
  }

  // Says once which names files of the user's hold, and where those pages went.
  void SayTakenNames() {
    if (taken_names_.empty()) return;
    std::string notice = shown_ + ": names taken by files that no report wrote, which stay: ";
    for (size_t i = 0; i < taken_names_.size(); ++i) {
      notice.append(i == 0 ? "" : "; ").append(taken_names_[i]);
    }
    err_ << OneLineNotice(notice) << "\n";
  }

  // Lists in the marker, before any is written, every file this report may
  // write, besides those the earlier one listed: a report cut short leaves
  // nothing that a later one does not know for its own.
  void ListFilesToWrite() {
    std::vector<std::string> names = earlier_.names;
    names.push_back(index_page_);
    for (const auto& [key, sources] : airports_) names.push_back(sources.page);
    WriteReportMarker(site_, dir_, names);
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
    WriteIndexPage(index, summaries_, old_tree_ != nullptr, read_);
    WriteWholeFile(site_, dir_, index_page_, index.str(), Listed(index_page_));
  }

  // Removes what the earlier report listed and this one did not write
  // again, then lists in the marker what this one wrote, and what it could
  // not remove.
  void RemoveStaleFiles();

  bool failed() const { return failed_; }

 private:
  void WritePage(const SourcesByAirport::value_type& airport,
                 const std::vector<ChangeNote>& changes);
  void LookUpEntries(const std::vector<ListingEntry>& entries);
  void NamePages();
  std::string FreeName(const std::string& stem, std::set<std::string>& taken);
  bool RemoveEarlierFile(const std::string& name);
  bool RemoveRemnants(const std::string& name, bool rewritten);
  // Whether the earlier report's marker lists `name`: then what lies beside
  // it is that report's remnant.
  bool Listed(std::string_view name) const {
    return earlier_keys_.contains(site_.NameKey(std::string(name)));
  }

  Platform& site_;
  const std::string& dir_;
  const std::string& shown_;
  const EarlierReport& earlier_;
  std::set<std::string> earlier_keys_;
  // What the folder held before this report, by NameKey: the entries, and
  // the part files that may be remnants of each name.
  std::map<std::string, ListingEntry> entries_;
  std::multimap<std::string, std::string> remnants_;
  std::string index_page_;
  std::string index_link_;                // index_page_ as every page's link spells it
  std::vector<std::string> taken_names_;  // each as the notice tells it
  std::ostream& err_;
  Platform* old_tree_;
  TextReading read_;  // the names of both trees, as the sources' system reads them
  AirportChecker checker_;
  SourcesByAirport airports_;
  SourcesByAirport::const_iterator next_;
  std::vector<AirportSummary> summaries_;
  std::ostringstream page_text_;  // of the page being written
  bool failed_ = false;
};

// `text` without its text but with its room, so that a page grows into the
// room of the one before instead of growing again; moved out and in, never
// copied.
std::ostringstream& Emptied(std::ostringstream& text) {
  std::string room = std::move(text).str();
  room.clear();
  text.str(std::move(room));
  return text;
}

void SiteWriter::WritePage(const SourcesByAirport::value_type& airport,
                           const std::vector<ChangeNote>& changes) {
  const auto& [key, files] = airport;
  // The check reads the airport's files once, for its findings and the map.
  AirportFindings findings;
  AirportModelBuilder builder(err_);
  checker_.Check(key, findings, builder);
  MapAirport model = builder.Take(findings.points);
  std::optional<MapAirport> old;
  if (old_tree_ != nullptr) {
    old = LoadAirport(*old_tree_, files.old, PointWarnings(), err_);
    if (!files.now) model.key = old->key;
  }
  // An airport gone since OLD is drawn where OLD had it.
  const MapLayout layout =
      LayOut(model.points.empty() && old ? *old : model, kMapSize, kMapMargin, true);
  std::ostringstream& html = Emptied(page_text_);
  if (old) {
    const AirportHistory history{*old, changes};
    summaries_.push_back(
        WriteAirportPage(html, model, layout, findings.notes, &history, read_, index_link_));
  } else {
    summaries_.push_back(
        WriteAirportPage(html, model, layout, findings.notes, nullptr, read_, index_link_));
  }
  failed_ = failed_ || model.failed;
  summaries_.back().page = files.page;
  summaries_.back().link = site_.NameInUtf8(files.page);
  std::string text = std::move(html).str();
  WriteWholeFile(site_, dir_, files.page, text, Listed(files.page));
  html.str(std::move(text));
}

void SiteWriter::LookUpEntries(const std::vector<ListingEntry>& entries) {
  for (const ListingEntry& entry : entries) {
    entries_.emplace(site_.NameKey(entry.name), entry);
    for (const std::string& owner : kPartNames.StemsOf(entry.name)) {
      remnants_.emplace(site_.NameKey(owner), entry.name);
    }
  }
}

// Keys that the site's file system takes for one name (Windows folds every
// letter, the key only ASCII ones) get pages apart: the later key in order
// gets "~2", then "~3". So does a page whose name a file of the user's holds,
// or Windows takes for a device.
void SiteWriter::NamePages() {
  std::set<std::string> taken;
  index_page_ = FreeName("index", taken);
  index_link_ = site_.NameInUtf8(index_page_);
  for (auto& [key, sources] : airports_) sources.page = FreeName(key, taken);
}

// The first of "STEM.html", "STEM~2.html", "STEM~3.html", ... that neither
// a page named before (in `taken`) nor an entry the earlier marker does not
// list holds, nor is a device's; such entries are noted for the notice.
std::string SiteWriter::FreeName(const std::string& stem, std::set<std::string>& taken) {
  constexpr NameScheme kPageNames{"", ".html", "~", ".html", kAsManyAsNeeded};
  std::string users;
  const std::string name = TakeFreeName(kPageNames, stem, [&](const std::string& tried, int) {
    const std::string key = site_.NameKey(tried);
    const auto entry = entries_.find(key);
    if (entry == entries_.end() || earlier_keys_.contains(key)) return taken.insert(key).second;
    users.append(users.empty() ? "" : ", ").append(entry->second.name);
    return false;
  });
  if (!users.empty()) taken_names_.push_back(users + " (the page is " + name + ")");
  return name;
}

// Removes the entry `name` that the earlier report listed, looked up in
// what the folder held: nothing is asked of the folder for a name gone.
// False, said, when it stays.
bool SiteWriter::RemoveEarlierFile(const std::string& name) {
  if (!entries_.contains(site_.NameKey(name)) || RemoveListedFile(site_, dir_, name)) return true;
  err_ << OneLineNotice(shown_ + "\\" + name)
       << ": a file an earlier report wrote could not be removed\n";
  return false;
}

// Removes what a report cut short left beside the listed `name`, but the
// ".NAME.part" that writing it again has just replaced and renamed in.
bool SiteWriter::RemoveRemnants(const std::string& name, bool rewritten) {
  const std::string replaced = site_.NameKey(kPartNames.Name(name, 1));
  bool removed = true;
  const auto [first, last] = remnants_.equal_range(site_.NameKey(name));
  for (auto remnant = first; remnant != last; ++remnant) {
    if (rewritten && site_.NameKey(remnant->second) == replaced) continue;
    removed = RemoveEarlierFile(remnant->second) && removed;
  }
  return removed;
}

void SiteWriter::RemoveStaleFiles() {
  std::vector<std::string> listed{index_page_};
  for (const AirportSummary& summary : summaries_) listed.push_back(summary.page);
  std::set<std::string> written;
  for (const std::string& name : listed) written.insert(site_.NameKey(name));
  for (const std::string& name : earlier_.names) {
    const bool rewritten = written.contains(site_.NameKey(name));
    bool removed = RemoveRemnants(name, rewritten);
    if (!rewritten) removed = RemoveEarlierFile(name) && removed;
    if (removed) continue;
    failed_ = true;
    if (!rewritten) listed.push_back(name);  // for the next report to try again
  }
  WriteReportMarker(site_, dir_, listed);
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
  return WriteReport(platform, CommandDir{platform, dir, dir}, err, old_tree);
}

int WriteReport(Platform& platform, const CommandDir& site, std::ostream& err, Platform* old_tree) {
  const PreparedFolder prepared = PrepareReportFolder(site.platform, site.path);
  if (!prepared.refusal.empty()) {
    err << OneLineNotice(site.shown) << ": " << prepared.refusal << "; nothing written\n";
    return kExitFailure;
  }
  try {
    SiteWriter writer(platform, site, prepared, err, old_tree);
    writer.SayTakenNames();
    writer.ListFilesToWrite();
    if (old_tree != nullptr) {
      PagesOnChanges pages(writer);
      DiffCycles(*old_tree, platform, std::nullopt, pages);
    }
    writer.WriteRest();
    writer.WriteIndex();
    writer.RemoveStaleFiles();
    return writer.failed() ? kExitFailure : kExitSuccess;
  } catch (const EInOutError& error) {
    err << OneLineNotice(site.shown) << ": the report could not be written (" << ErrorInWords(error)
        << ")\n";
    return kExitFailure;
  }
}

}  // namespace sidstar
