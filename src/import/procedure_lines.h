// One procedure of the procedure XML made into lines of the model, gathered
// while its element is read and handed on when it ends: a header line and
// the procedure's own fixes for each of its runways, then each transition,
// again once for each runway, since a transition serves every runway of its
// procedure.
#ifndef SIDSTAR_IMPORT_PROCEDURE_LINES_H_
#define SIDSTAR_IMPORT_PROCEDURE_LINES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/procedure_model.h"

namespace sidstar {

class ProcedureLines {
 public:
  // Starts the procedure `name` for `runways` (at least one), whose element
  // begins at `line`, dropping what an earlier one left.
  void Begin(std::string_view name, std::vector<std::string> runways, uint64_t line);
  // Starts the transition `name` at `line`: fixes go to it until
  // EndTransition.
  void BeginTransition(std::string_view name, uint64_t line);
  void EndTransition() { in_transition_ = false; }
  // Why a header line of the procedure or of the open transition would be
  // too long (HeaderLineTooLong for its longest runway); empty when none is.
  std::string HeaderTooLong() const;
  // Adds a fix to the procedure's own or to the open transition's.
  void AddFix(ModelPoint fix);
  // The point lines of the procedure, once for each runway.
  uint64_t Points() const;
  // The line its element begins at.
  uint64_t Line() const { return parts_.front().line; }
  // Moves the procedure's lines to the end of `lines`, in the order of the
  // source format, and for each the line of the element it comes from to
  // the end of `starts`; the procedure is left empty.
  void MoveTo(std::vector<ModelLine>& lines, std::vector<uint64_t>& starts);

 private:
  struct Part {
    std::string id;  // "NAME" or "NAME.TRANSITION"
    uint64_t line = 0;
    std::vector<ModelPoint> points;
  };
  std::string name_;
  std::vector<std::string> runways_;
  std::vector<Part> parts_;  // the procedure's own first, then its transitions
  bool in_transition_ = false;
};

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_PROCEDURE_LINES_H_
