/*
 * Collects a source file's procedures and points as owned copies, by passing a visitor to the
 * shared walk and turning a read error into a message that names file and tree.
 */
#include "diff/airport_sides.h"

#include "convert/procedure_walk.h"
#include "platform/errors.h"

namespace sidstar {
namespace {

class Collector : public SourceVisitor {
 public:
  Collector(const std::string& path, std::vector<DiffProcedure>& into) : path_(path), into_(into) {}

  void Procedure(const SourceProcedure& procedure) override {
    into_.push_back(DiffProcedure{
        std::string(procedure.id), std::string(procedure.runway), path_, procedure.line, {}});
  }

  void Point(const SourcePoint& point) override {
    // A point joins the procedure appended last, so a Procedure call must come first: back() on an
    // empty list is undefined.
    into_.back().points.push_back(DiffPoint{std::string(point.fields.name),
                                            std::string(point.fields.latitude),
                                            std::string(point.fields.longitude), point.line});
  }

 private:
  const std::string& path_;
  std::vector<DiffProcedure>& into_;
};

}  // namespace

void ReadProcedures(Platform& platform, const std::string& path, std::string_view tree,
                    std::vector<DiffProcedure>& into) {
  Collector collector(path, into);
  try {
    WalkSource(platform, path, collector);
  } catch (const EInOutError& error) {
    // Procedures collected before the error stay in the caller's list.
    throw Exception(path + " in " + std::string(tree) + ": cannot be read (" + error.Message() +
                    ")");
  }
}

}  // namespace sidstar
