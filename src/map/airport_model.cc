#include "map/airport_model.h"

#include <unordered_map>

#include "convert/source_reader.h"
#include "map/map_sources.h"
#include "platform/errors.h"
#include "text/shown_text.h"

namespace sidstar {
namespace {

class ModelFiller : public PlacedVisitor {
 public:
  ModelFiller(AirportModel& model, uint32_t file, bool sid,
              std::unordered_map<std::string, uint32_t>& known, PositionSample& airport)
      : model_(model), file_(file), sid_(sid), known_(known), airport_(airport) {}

  void Procedure(const SourceProcedure& procedure) override {
    model_.procedures.push_back(ModelProcedure{
        sid_, std::string(procedure.id), std::string(procedure.runway), file_, procedure.line, {}});
  }

  void Point(const PlacedPoint& point) override {
    if (!point.position) return;
    airport_.Add(*point.position);
    const PointFields& fields = point.source.fields;
    std::string key(fields.name);
    key.append("|").append(fields.latitude).append("|").append(fields.longitude);
    auto [found, added] = known_.try_emplace(std::move(key), model_.points.size());
    if (added) {
      model_.points.push_back(ModelPoint{std::string(fields.name), std::string(fields.latitude),
                                         std::string(fields.longitude), *point.position,
                                         std::string(point.warning), file_, point.source.line});
    } else if (model_.points[found->second].warning.empty()) {
      // The check judges each entry in its own procedure, so a later one
      // may be the one warned of.
      model_.points[found->second].warning = point.warning;
    }
    model_.procedures.back().points.push_back(found->second);
  }

 private:
  AirportModel& model_;
  uint32_t file_;
  bool sid_;
  std::unordered_map<std::string, uint32_t>& known_;
  PositionSample& airport_;
};

}  // namespace

std::string_view GroupOf(std::string_view id) { return id.substr(0, id.find('.')); }

ProcedureGroups GroupProcedures(const AirportModel& model) {
  ProcedureGroups result;
  std::unordered_map<std::string, uint32_t> index;
  for (const ModelProcedure& procedure : model.procedures) {
    const std::string_view name = GroupOf(procedure.id);
    std::string key(procedure.sid ? "S" : "T");
    key.append(name);
    auto [found, added] = index.try_emplace(std::move(key), result.groups.size());
    if (added) result.groups.push_back({procedure.sid, std::string(name)});
    ++result.groups[found->second].procedures;
    result.of.push_back(found->second);
  }
  return result;
}

std::vector<MapFile> AirportFiles(Platform& platform, std::string_view key, std::ostream& err,
                                  bool& unlisted) {
  std::vector<MapFile> files;
  ForEachMapSource(
      platform, key,
      [&](const MapSource& source) {
        files.push_back(MapFile{&source.kind, source.names.airport_key, source.names.source_path});
      },
      [&](std::string_view folder, const std::string& message) {
        ReportUnlisted(err, folder, message);
        unlisted = true;
      });
  return files;
}

AirportModel LoadAirport(Platform& platform, std::vector<MapFile> files,
                         const PointWarnings& warnings, std::ostream& err) {
  AirportModel model;
  model.files = std::move(files);
  if (!model.files.empty()) model.key = model.files.front().airport_key;
  PositionSample airport;
  std::unordered_map<std::string, uint32_t> known;
  for (uint32_t i = 0; i < model.files.size(); ++i) {
    const MapFile& file = model.files[i];
    SourceReader reader(platform, file.path);
    try {
      reader.Open();
      ModelFiller filler(model, i, file.kind == &kSidKind, known, airport);
      const LeftOut left_out = WalkPlaced(reader, file.path, warnings, filler);
      reader.Close();
      ReportLeftOut(err, file.path, left_out);
      model.left_out += left_out.count;
    } catch (const EInOutError& error) {
      err << ControlBytesEscaped(file.path) << ": cannot be read (" << error.Message() << ")\n";
      model.failed = true;
    }
  }
  model.reference = airport.Median();
  return model;
}

}  // namespace sidstar
