#include "check/check_sources.h"

#include <map>
#include <string>
#include <string_view>

#include "check/check_report.h"
#include "check/source_check.h"
#include "convert/sources.h"
#include "platform/errors.h"
#include "platform/exit_status.h"

namespace sidstar {
namespace {

struct FirstSource {
  std::string key;   // as the first source file spelled it
  std::string path;  // that file's source path
};

class SourcesCheck {
 public:
  SourcesCheck(Platform& platform, std::ostream& out) : platform_(platform), report_(out) {}

  void CheckPass(const ProcedureKind& kind) {
    airport_keys_.clear();
    PassTotals totals;
    bool visiting = false;
    try {
      ForEachSource(platform_, kind, [&](const SourceNames& names) {
        visiting = true;
        ++totals.files;
        const SourceTotals source = CheckOneSource(kind, names);
        totals.procedures += source.procedures;
        totals.points += source.points;
        visiting = false;
      });
    } catch (const Exception& error) {
      // A source that cannot be read is a finding of its own; what else
      // stops a source stops the check, as it stops the run.
      if (visiting) throw;
      const std::string_view prefix = kind.source_prefix;
      report_.Add(prefix.substr(0, prefix.size() - 1), 1, Severity::kWarning,
                  "folder cannot be listed (" + error.Message() + "); the run would stop here");
    }
    report_.EndPass(kind.name, totals);
  }

  uint64_t Warnings() const { return report_.Warnings(); }

 private:
  SourceTotals CheckOneSource(const ProcedureKind& kind, const SourceNames& names) {
    FileReport file(report_, names.source_path);
    const std::string block = "[" + names.airport_key + std::string(kind.block_header_suffix);
    const std::string region_file = CheckRegionKey(names, file);
    CheckAirportKey(names, block, region_file, file);
    SourceTotals totals;
    try {
      totals = CheckSourceFile(platform_, names.source_path, file);
    } catch (const EInOutError& error) {
      file.Warning(1, "cannot be read (" + error.Message() + "); the run would stop here");
      return SourceTotals{};
    }
    if (totals.procedures == 0) {
      file.Info(1, "no procedure header line, so nothing goes into " + region_file);
    } else {
      file.Info(1, block + " with " + Counted(totals.procedures, "procedure") + " and " +
                       Counted(totals.points, "point") + " goes into " + region_file);
    }
    return totals;
  }

  // Returns the region file as the run will name it: after the first source
  // file of the region, whatever the letter case of later ones, folded as
  // the file system that the run writes to folds it.
  std::string CheckRegionKey(const SourceNames& names, FileReport& file) {
    const auto [seen, first] =
        regions_.try_emplace(platform_.NameKey(RegionFileName(names.region_key)),
                             FirstSource{names.region_key, names.source_path});
    const std::string region_file =
        std::string(kOutputFolder) + "\\" + RegionFileName(seen->second.key);
    if (!first && seen->second.key != names.region_key) {
      file.Warning(1, "region key " + Quoted(names.region_key) + " differs from " +
                          Quoted(seen->second.key) + " of " + seen->second.path +
                          " only in letter case; both go into " + region_file);
    }
    return region_file;
  }

  void CheckAirportKey(const SourceNames& names, const std::string& block,
                       const std::string& region_file, FileReport& file) {
    const auto [seen, first] = airport_keys_.try_emplace(names.airport_key, names.source_path);
    if (first) return;
    file.Warning(1, "airport key " + Quoted(names.airport_key) + " is also that of " +
                        seen->second + ", so " + region_file + " gets a second " + block +
                        " block");
  }

  Platform& platform_;
  CheckReport report_;
  std::map<std::string, FirstSource> regions_;       // by the region file's name key
  std::map<std::string, std::string> airport_keys_;  // this pass: key to first path
};

}  // namespace

int CheckSources(Platform& platform, std::ostream& out) {
  SourcesCheck check(platform, out);
  // The same passes in the same order as a run.
  for (const ProcedureKind* kind : kPasses) check.CheckPass(*kind);
  return check.Warnings() == 0 ? kExitSuccess : kExitFailure;
}

}  // namespace sidstar
