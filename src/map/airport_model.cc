/*
 * Turns a stream of file starts, procedure headers, point entries and file ends into one airport's
 * model, with distinct points held once and named by index. The check drives the builder directly
 * as its tap, while LoadAirport walks the files itself through BuilderFeed, so both ways share the
 * same rules. A file must be added before its procedures, a procedure before its points, and Take
 * comes after the last EndFile. GroupProcedures and AirportFiles stand beside the builder and keep
 * no state.
 */
#include "map/airport_model.h"

#include <unordered_map>

#include "convert/source_reader.h"
#include "map/map_sources.h"
#include "platform/errors.h"
#include "text/shown_text.h"

namespace sidstar {
namespace {

// Hands a walk's entries to the builder as the check's cut hands them.
class BuilderFeed : public SourceVisitor {
 public:
  explicit BuilderFeed(AirportModelBuilder& builder) : builder_(builder) {}
  void Procedure(const SourceProcedure& procedure) override {
    builder_.Procedure(procedure.line, HeaderFields{procedure.id, procedure.runway});
  }
  // The walk gives the fields alone, so the position is worked out here; one that cannot be read
  // goes on as an empty optional for the builder to count.
  void Point(const SourcePoint& point) override {
    builder_.Point(point.line, point.fields,
                   PositionOf(point.fields.latitude, point.fields.longitude));
  }

 private:
  AirportModelBuilder& builder_;
};

}  // namespace

// The key is copied before the file is moved away. Clearing left_out_ here keeps the count and
// first line that EndFile reports to this one file.
void AirportModelBuilder::AddFile(MapFile file) {
  if (model_.files.empty()) model_.key = file.airport_key;
  model_.files.push_back(std::move(file));
  left_out_ = LeftOut();
}

void AirportModelBuilder::BeginFile(const ProcedureKind& kind, const SourceNames& names) {
  AddFile(MapFile{&kind, names.airport_key, names.source_path});
}

void AirportModelBuilder::Procedure(uint64_t line, const HeaderFields& header) {
  const MapFile& file = model_.files.back();
  // The kind is told by address, so MapFile::kind must point at kSidKind itself; a copy of it
  // would be taken for a STAR.
  model_.procedures.push_back(ModelProcedure{file.kind == &kSidKind,
                                             std::string(header.id),
                                             std::string(header.runway),
                                             static_cast<uint32_t>(model_.files.size() - 1),
                                             line,
                                             {}});
}

void AirportModelBuilder::Point(uint64_t line, const PointFields& fields,
                                std::optional<GeoPoint> position) {
  if (!position || !InRange(*position)) {
    if (left_out_.count++ == 0) left_out_.first_line = line;
    return;
  }
  // Added before the lookup below, so a point used by ten entries goes into the sample ten times.
  airport_.Add(*position);
  // The fields are compared as text: the same name with coordinates written differently makes a
  // second point.
  key_.assign(fields.name).append("|").append(fields.latitude).append("|").append(fields.longitude);
  const uint32_t file = static_cast<uint32_t>(model_.files.size() - 1);
  auto found = known_.find(std::string_view(key_));
  if (found == known_.end()) {
    // The index is the size before the push_back below, so the first distinct point gets 0; the
    // two steps must stay together.
    found = known_.emplace(key_, static_cast<uint32_t>(model_.points.size())).first;
    model_.points.push_back(MapPoint{std::string(fields.name), std::string(fields.latitude),
                                     std::string(fields.longitude), *position, "", file, line});
  }
  model_.procedures.back().points.push_back(found->second);
  // Kept for repeats too, since Take looks up warnings by the file and line of each entry, not of
  // the point's first appearance.
  entries_.push_back(Entry{found->second, file, line});
}

// An empty error means the file was read to its end. After a failure, what was read before it
// stays in the model and its left-out points are still counted.
void AirportModelBuilder::EndFile(std::string_view error) {
  const std::string& path = model_.files.back().path;
  if (!error.empty()) {
    err_ << ControlBytesEscaped(path) << ": cannot be read (" << error << ")\n";
    model_.failed = true;
  }
  ReportLeftOut(err_, path, left_out_);
  model_.left_out += left_out_.count;
}

MapAirport AirportModelBuilder::Take(const PointWarnings& warnings) {
  // The check judges each entry in its own procedure, so a later entry of a
  // point may be the one warned of.
  if (!warnings.empty()) {
    for (const Entry& entry : entries_) {
      std::string& warning = model_.points[entry.point].warning;
      // Entries stand in reading order, so the first warning found for a point is kept and later
      // ones are passed over.
      if (warning.empty()) warning = warnings.At(model_.files[entry.file].path, entry.line);
    }
  }
  model_.reference = airport_.Median();
  return std::move(model_);
}

// Without a '.', find gives npos and the whole Id is the name. The view points into the caller's
// text, which must outlive it.
std::string_view GroupOf(std::string_view id) { return id.substr(0, id.find('.')); }

ProcedureGroups GroupProcedures(const MapAirport& model) {
  ProcedureGroups result;
  std::unordered_map<std::string, uint32_t> index;
  for (const ModelProcedure& procedure : model.procedures) {
    const std::string_view name = GroupOf(procedure.id);
    // The prefix keeps a SID and a STAR of the same name in separate groups, as SBAYLR6 and
    // TBAYLR6.
    std::string key(procedure.sid ? "S" : "T");
    key.append(name);
    // A new name gets the index its group takes in the push_back below. Ids A1.08, B2.08, A1.26 of
    // one kind give `of` 0, 1, 0 and group counts 2 and 1.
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
        // Set on failure and never cleared, so the caller must start it as false.
        unlisted = true;
      });
  return files;
}

MapAirport LoadAirport(Platform& platform, std::vector<MapFile> files,
                       const PointWarnings& warnings, std::ostream& err) {
  AirportModelBuilder builder(err);
  for (MapFile& file : files) {
    // Copied first, because the move on the next line empties the file's own path.
    const std::string path = file.path;
    builder.AddFile(std::move(file));
    std::string error;
    // The try sits inside the loop, so one unreadable file does not stop the rest, and EndFile
    // still closes it.
    try {
      SourceReader reader(platform, path);
      reader.Open();
      BuilderFeed feed(builder);
      WalkSource(reader, feed);
      reader.Close();
    } catch (const EInOutError& failure) {
      error = failure.Message();
    }
    builder.EndFile(error);
  }
  return builder.Take(warnings);
}

}  // namespace sidstar
