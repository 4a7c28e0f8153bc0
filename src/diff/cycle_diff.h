// What changed between two trees of sources (the previous cycle's and the
// working folder's), line by line and procedure by procedure, as a run reads
// both: the same listing, line reader and field cutting
// (convert/procedure_walk.h).
//
// Lines: a procedure line's identity is (airport key with ASCII letters
// folded to upper case, kind, Id, runway); where one identity occurs several
// times on a side, the k-th occurrence meets the k-th. What is left unpaired
// is paired again as a renumbering where the Ids agree once every run of
// digits is read as one placeholder, with the same runway, each old line in
// run order taking the first unpaired new one that matches; the rest is
// removed or added. Procedures, the lines of one name, are paired on their
// own as procedure_level.h states. A point name of an airport (both kinds
// together) whose first placement on each side lies kMovedNm or more apart
// has moved.
#ifndef SIDSTAR_DIFF_CYCLE_DIFF_H_
#define SIDSTAR_DIFF_CYCLE_DIFF_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/procedure_kind.h"
#include "platform/platform.h"

namespace sidstar {

// Two first placements of one name this far apart, or farther, are a move.
constexpr double kMovedNm = 0.01;

enum class ChangeKind { kChanged, kRenumbered, kRemoved, kAdded, kMoved };

// "changed", "renumbered", "removed", "added", "moved".
std::string_view ChangeName(ChangeKind change);

// A point entry as the run writes it: its fields as they stand in the source.
struct DiffPoint {
  std::string name;
  std::string latitude;
  std::string longitude;
  uint64_t line = 0;  // its line in the side's source file
};

// One side of a change: where it stands and the points to draw it with. For
// a procedure, its source file, its header line and all its points in order;
// for a moved point, the file and line of its first placement and that one
// point.
struct ChangeSide {
  std::string source;  // "sid\KJFK.txt", as the side's listing names it
  uint64_t line = 0;
  std::vector<DiffPoint> points;
};

// How the point sequences of a changed procedure differ, by point name:
// names only in the new sequence, names only in the old one, and names in
// both whose first entries have other coordinate texts. All three empty
// means the same points in another order or count.
struct PointEdits {
  std::vector<std::string> inserted;
  std::vector<std::string> removed;
  std::vector<std::string> moved;
};

// What becomes of one line of a procedure paired across the two sides.
enum class LineFate { kKept, kChanged, kAdded, kRemoved, kRunwayRenamed };

// "kept", "changed", "added", "removed", "runway renamed".
std::string_view LineFateName(LineFate fate);

// A procedure as a reviewer reads it: every line of one airport and kind
// whose Id has the same name (the bytes before the Id's first '.', or the
// whole Id), and what became of it.
struct ProcedureOutline {
  ChangeKind change = ChangeKind::kChanged;  // kChanged, kRenumbered, kRemoved or kAdded
  const ProcedureKind* kind = nullptr;
  std::string name;      // the working tree's; OLD's for kRemoved
  std::string old_name;  // kRenumbered: OLD's
  // Lines by LineFate; an added or removed procedure counts all its lines
  // as added or removed.
  uint64_t lines[5] = {};
  // Its first line on each side: source and header line, without points.
  std::optional<ChangeSide> old_side;
  std::optional<ChangeSide> new_side;
  uint64_t order = 0;  // its place among the airport's procedure changes
};

// One line of a changed or renumbered procedure that was not kept.
struct LineDetail {
  LineFate fate = LineFate::kChanged;
  std::string id;                      // the working tree's; OLD's for kRemoved
  std::string runway;                  // likewise
  std::string old_runway;              // kRunwayRenamed: OLD's
  PointEdits edits;                    // kChanged
  std::optional<ChangeSide> old_side;  // without points
  std::optional<ChangeSide> new_side;
};

struct ProcedureChange {
  ProcedureOutline outline;
  std::vector<LineDetail> details;  // kChanged and kRenumbered
};

// The name of an Id: its bytes before the first '.', or all of it.
std::string_view ProcedureName(std::string_view id);

struct Change {
  ChangeKind change = ChangeKind::kChanged;
  std::string airport;                  // the folded airport key: "KJFK"
  const ProcedureKind* kind = nullptr;  // null for kMoved
  std::string id;                       // the working tree's; OLD's for kRemoved
  std::string runway;                   // likewise
  std::string old_id;                   // kRenumbered: OLD's Id
  bool points_changed = false;          // kChanged: true; kRenumbered: whether they differ
  PointEdits edits;                     // kChanged and kRenumbered
  std::string point_name;               // kMoved
  double distance_nm = 0;               // kMoved
  std::optional<ChangeSide> old_side;   // absent for kAdded
  std::optional<ChangeSide> new_side;   // absent for kRemoved
  // All but kMoved: the procedure the line belongs to, on its new side
  // when it has one; shared by all its lines.
  std::shared_ptr<const ProcedureChange> procedure;
};

// Receives the changes airport by airport, in the order of the folded keys
// (bytewise), only for airports with at least one change. Within an airport:
// per kind in run order (SID, STAR) the changed, renumbered, removed and
// added procedures, each group in run order (removed and renumbered by OLD's
// order, the others by the working tree's), then the moved points in the
// order of their first placement in the working tree.
//
// The same airport's procedure changes come first, to Procedures: per kind
// (SID, STAR) the changed ones in the working tree's order, the renumbered
// and removed ones in OLD's, the added ones in the working tree's. Under
// each, its lines that were not kept: changed and added in the working
// tree's order, removed and runway renamed in OLD's.
class DiffSink {
 public:
  virtual ~DiffSink() = default;
  virtual void Procedures(std::string_view /*airport*/,
                          std::span<const std::shared_ptr<const ProcedureChange>> /*procedures*/) {}
  virtual void Airport(std::string_view airport, std::span<const Change> changes) = 0;
};

// Compares the sources that `old_tree` and `new_tree` list (each platform
// rooted at its own tree) and hands every airport's changes to `sink`. With
// `airport_key` (letter case ignored), that airport only. Holds one
// airport's procedures of both sides at a time, besides the names of the
// source files. Only lists, opens, reads and closes. A listing that fails
// raises its EInOutError; a file that cannot be read raises an Exception
// naming it ("sid\KJFK.txt in the old tree: cannot be read (File access
// denied)"). Returns the number of airports seen on either side (with the
// key: 0 or 1).
uint64_t DiffCycles(Platform& old_tree, Platform& new_tree,
                    std::optional<std::string_view> airport_key, DiffSink& sink);

// Whether `tree` has an entry named as a kind's source folder ("sid" or
// "star", letter case ignored). Only lists; a listing that fails raises.
bool HoldsSourceFolder(Platform& tree);

}  // namespace sidstar

#endif  // SIDSTAR_DIFF_CYCLE_DIFF_H_
