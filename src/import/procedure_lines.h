// One procedure's source lines, gathered while its element is read and
// written out when it ends: a header line and the procedure's own fixes for
// each of its runways, then each transition, again once for each runway,
// since a transition serves every runway of its procedure.
#ifndef SIDSTAR_IMPORT_PROCEDURE_LINES_H_
#define SIDSTAR_IMPORT_PROCEDURE_LINES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sidstar {

// Lines of a source file and what they count.
struct SourceText {
  std::string text;  // lines ending CR LF
  uint64_t lines = 0;
  uint64_t points = 0;
};

class ProcedureLines {
 public:
  // Starts the procedure `name` for `runways` (at least one), dropping what
  // an earlier one left.
  void Begin(std::string_view name, std::vector<std::string> runways);
  // Starts the transition `name`: fixes go to it until EndTransition.
  void BeginTransition(std::string_view name);
  void EndTransition() { in_transition_ = false; }
  // Adds a fix to the procedure's own or to the open transition's.
  void AddFix(std::string_view name, std::string_view latitude, std::string_view longitude);
  // Appends the procedure's lines, in the order of the source format.
  void AppendTo(SourceText& out) const;

 private:
  struct Part {
    std::string id;      // "NAME" or "NAME.TRANSITION"
    std::string points;  // its point lines
    uint64_t count = 0;
  };
  std::string name_;
  std::vector<std::string> runways_;
  std::vector<Part> parts_;  // the procedure's own first, then its transitions
  bool in_transition_ = false;
};

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_PROCEDURE_LINES_H_
