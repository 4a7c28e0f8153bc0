#include "check/airport_check.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "check/airport_survey.h"
#include "check/source_check.h"
#include "convert/sources.h"
#include "platform/errors.h"
#include "platform/path_rules.h"

namespace sidstar {
namespace {

struct ListedSource {
  const ProcedureKind* kind;
  std::string name;  // as listed
};

// A source folder whose listing failed: the check goes on without the rest
// of it, where the run would stop.
struct UnlistedFolder {
  const ProcedureKind* kind;
  std::string message;
};

// Both passes' listings, each in the run's order: only the names, so that
// the walk can go airport by airport.
struct Listings {
  std::vector<ListedSource> sources;
  std::vector<UnlistedFolder> unlisted;
};

Listings ListSources(Platform& platform) {
  Listings listings;
  for (const ProcedureKind* kind : kPasses) {
    try {
      ForEachSource(platform, *kind, [&](const SourceNames& names) {
        listings.sources.push_back({kind, names.source_path.substr(kind->source_prefix.size())});
      });
    } catch (const Exception& error) {
      listings.unlisted.push_back({kind, error.Message()});
    }
  }
  return listings;
}

// The folder of a pass's sources as findings name it: "sid", "star".
std::string_view FolderName(const ProcedureKind& kind) {
  const std::string_view prefix = kind.source_prefix;
  return prefix.substr(0, prefix.size() - 1);
}

SourceNames NamesOf(const ListedSource& source) {
  return DeriveSourceNames(*source.kind, source.name);
}

std::string FoldedAirportKey(const ListedSource& source) {
  return Folded(NamesOf(source).airport_key);
}

struct FirstSource {
  std::string key;   // as the first source file spelled it
  std::string path;  // that file's source path
};

// Hands what the line walk cuts to the airport's survey and to a tap.
class TeeSurvey : public LineSurvey {
 public:
  TeeSurvey(LineSurvey& survey, LineSurvey* tap) : survey_(survey), tap_(tap) {}
  void Procedure(uint64_t line, const HeaderFields& header) override {
    survey_.Procedure(line, header);
    if (tap_ != nullptr) tap_->Procedure(line, header);
  }
  void Point(uint64_t line, const PointFields& point, std::optional<GeoPoint> position) override {
    survey_.Point(line, point, position);
    if (tap_ != nullptr) tap_->Point(line, point, position);
  }

 private:
  LineSurvey& survey_;
  LineSurvey* tap_;
};

class AirportWalk {
 public:
  AirportWalk(Platform& platform, const std::vector<ListedSource>& listed, FindingSink& sink)
      : platform_(platform), sink_(sink) {
    // The run names a region's file after its first source file in run order.
    for (const ListedSource& source : listed) {
      const SourceNames names = NamesOf(source);
      regions_.try_emplace(RegionNameKey(names), FirstSource{names.region_key, names.source_path});
    }
  }

  void ReportUnlisted(const UnlistedFolder& folder) {
    ++warnings_[folder.kind == kPasses[0] ? 0 : 1];
    sink_.Add(Finding{"", folder.kind, FolderName(*folder.kind), 1, Severity::kWarning,
                      CheckRule::kUnlistedFolder,
                      "folder cannot be listed (" + folder.message + "); the run would stop here",
                      std::nullopt});
  }

  // Checks the files of one airport: its SID files, then its STAR files.
  void CheckAirport(const std::vector<const ListedSource*>& files, AirportTap* tap = nullptr) {
    AirportSurvey survey;
    TeeSurvey tee(survey, tap);
    std::map<std::string, std::string> airport_keys[2];  // per pass: key to first path
    std::vector<SourceNames> names;
    for (const ListedSource* source : files) {
      names.push_back(NamesOf(*source));
      survey.BeginFile(source->kind->name, names.back().source_path);
      if (tap != nullptr) tap->BeginFile(*source->kind, names.back());
      const std::string error =
          CheckOneSource(*source, names.back(), airport_keys[PassIndex(*source)], tee);
      if (tap != nullptr) tap->EndFile(error);
    }
    for (const SurveyFinding& finding : survey.Judge()) {
      Emit(*files[finding.file], names[finding.file], finding.line, finding.rule, finding.text,
           finding.position, finding.hint);
    }
  }

  void EndPasses() {
    for (size_t i = 0; i < 2; ++i) sink_.EndPass({kPasses[i], totals_[i], warnings_[i]});
  }

 private:
  size_t PassIndex(const ListedSource& source) const { return source.kind == kPasses[0] ? 0 : 1; }

  void Emit(const ListedSource& source, const SourceNames& names, uint64_t line, CheckRule rule,
            std::string_view text, std::optional<GeoPoint> position = std::nullopt,
            std::string_view hint = {}) {
    const Severity severity = RuleOf(rule).severity;
    if (severity == Severity::kWarning) ++warnings_[PassIndex(source)];
    sink_.Add(Finding{names.airport_key, source.kind, names.source_path, line, severity, rule, text,
                      position, hint});
  }

  // Returns the message of a failed read, else the empty text.
  std::string CheckOneSource(const ListedSource& source, const SourceNames& names,
                             std::map<std::string, std::string>& airport_keys, LineSurvey& survey) {
    PassTotals& totals = totals_[PassIndex(source)];
    ++totals.files;
    FileReport file([&](uint64_t line, CheckRule rule, std::string_view text) {
      Emit(source, names, line, rule, text);
    });
    const std::string block =
        "[" + names.airport_key + std::string(source.kind->block_header_suffix);
    const std::string region_file = CheckRegionKey(names, file);
    CheckAirportKey(names, block, region_file, airport_keys, file);
    SourceTotals counts;
    try {
      counts = CheckSourceFile(platform_, names.source_path, file, survey);
    } catch (const EInOutError& error) {
      file.Add(1, CheckRule::kUnreadableFile,
               "cannot be read (" + error.Message() + "); the run would stop here");
      return error.Message();
    }
    totals.procedures += counts.procedures;
    totals.points += counts.points;
    if (counts.procedures == 0) {
      file.Add(1, CheckRule::kFileSummary,
               "no procedure header line, so nothing goes into " + region_file);
    } else {
      file.Add(1, CheckRule::kFileSummary,
               block + " with " + Counted(counts.procedures, "procedure") + " and " +
                   Counted(counts.points, "point") + " goes into " + region_file);
    }
    return "";
  }

  // Region files are told apart as the file system the run writes to tells
  // names apart.
  std::string RegionNameKey(const SourceNames& names) {
    return platform_.NameKey(RegionFileName(names.region_key));
  }

  // Returns the region file as the run will name it: after the first source
  // file of the region, whatever the letter case of later ones.
  std::string CheckRegionKey(const SourceNames& names, FileReport& file) {
    const FirstSource& first = regions_.at(RegionNameKey(names));
    const std::string region_file = std::string(kOutputFolder) + "\\" + RegionFileName(first.key);
    if (first.path != names.source_path && first.key != names.region_key) {
      file.Add(1, CheckRule::kRegionKeyCase,
               "region key " + Quoted(names.region_key) + " differs from " + Quoted(first.key) +
                   " of " + first.path + " only in letter case; both go into " + region_file);
    }
    return region_file;
  }

  void CheckAirportKey(const SourceNames& names, const std::string& block,
                       const std::string& region_file,
                       std::map<std::string, std::string>& airport_keys, FileReport& file) {
    const auto [seen, first] = airport_keys.try_emplace(names.airport_key, names.source_path);
    if (first) return;
    file.Add(1, CheckRule::kDuplicateAirportKey,
             "airport key " + Quoted(names.airport_key) + " is also that of " + seen->second +
                 ", so " + region_file + " gets a second " + block + " block");
  }

  Platform& platform_;
  FindingSink& sink_;
  std::map<std::string, FirstSource> regions_;  // by the region file's name key
  PassTotals totals_[2];
  uint64_t warnings_[2] = {0, 0};
};

// Calls `visit` with the files of each airport, SID files first, in
// ascending order of folded keys. Each listing is sorted by upper-cased name,
// so an airport's files follow one another in it; grouping by key does not
// rely on that.
void ForEachAirport(const std::vector<ListedSource>& listed,
                    const std::function<void(const std::vector<const ListedSource*>&)>& visit) {
  std::map<std::string, std::vector<const ListedSource*>> airports;
  for (const ListedSource& source : listed) {
    airports[FoldedAirportKey(source)].push_back(&source);
  }
  for (const auto& [key, files] : airports) visit(files);
}

// Hands findings on to the sink of the airport being checked.
class SwitchedSink : public FindingSink {
 public:
  void Add(const Finding& finding) override { target->Add(finding); }
  void EndPass(const PassSummary& summary) override { target->EndPass(summary); }
  FindingSink* target = nullptr;
};

}  // namespace

std::string_view MessageOf(const Finding& finding) {
  if (finding.hint.empty()) return finding.text;
  return finding.text.substr(0, finding.text.size() - finding.hint.size() - 2);
}

struct AirportChecker::Listed {
  Listed(Platform& platform, Listings listings)
      : sources(std::move(listings.sources)),
        unlisted(std::move(listings.unlisted)),
        walk(platform, sources, sink) {
    for (const ListedSource& source : sources) {
      airports[FoldedAirportKey(source)].push_back(&source);
    }
  }
  const std::vector<ListedSource> sources;
  const std::vector<UnlistedFolder> unlisted;
  SwitchedSink sink;
  AirportWalk walk;
  std::map<std::string, std::vector<const ListedSource*>> airports;  // by folded key
};

AirportChecker::AirportChecker(Platform& platform)
    : listed_(std::make_unique<Listed>(platform, ListSources(platform))) {}

void AirportChecker::ForEachKey(const std::function<void(const std::string&)>& visit) const {
  for (const auto& [key, files] : listed_->airports) visit(key);
}

void AirportChecker::ForEachUnlisted(
    const std::function<void(std::string_view folder, const std::string& message)>& visit) const {
  for (const UnlistedFolder& folder : listed_->unlisted)
    visit(FolderName(*folder.kind), folder.message);
}

AirportChecker::~AirportChecker() = default;

bool AirportChecker::Check(std::string_view key, FindingSink& sink) {
  return CheckFiles(key, sink, nullptr);
}

bool AirportChecker::Check(std::string_view key, FindingSink& sink, AirportTap& tap) {
  return CheckFiles(key, sink, &tap);
}

bool AirportChecker::CheckFiles(std::string_view key, FindingSink& sink, AirportTap* tap) {
  const auto found = listed_->airports.find(Folded(key));
  if (found == listed_->airports.end()) return false;
  listed_->sink.target = &sink;
  listed_->walk.CheckAirport(found->second, tap);
  return true;
}

void CheckAllAirports(Platform& platform, FindingSink& sink) {
  const Listings listings = ListSources(platform);
  const std::vector<ListedSource>& listed = listings.sources;
  AirportWalk walk(platform, listed, sink);
  for (const UnlistedFolder& folder : listings.unlisted) walk.ReportUnlisted(folder);
  ForEachAirport(listed,
                 [&](const std::vector<const ListedSource*>& files) { walk.CheckAirport(files); });
  walk.EndPasses();
}

bool CheckAirport(Platform& platform, std::string_view key, FindingSink& sink) {
  const Listings listings = ListSources(platform);
  const std::vector<ListedSource>& listed = listings.sources;
  const std::string wanted = Folded(key);
  std::vector<const ListedSource*> files;
  for (const ListedSource& source : listed) {
    if (FoldedAirportKey(source) == wanted) files.push_back(&source);
  }
  if (files.empty() && listings.unlisted.empty()) return false;
  AirportWalk walk(platform, listed, sink);
  for (const UnlistedFolder& folder : listings.unlisted) walk.ReportUnlisted(folder);
  walk.CheckAirport(files);
  walk.EndPasses();
  return true;
}

}  // namespace sidstar
