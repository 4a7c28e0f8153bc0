// Everything in which SID and STAR conversion differ; one routine converts both.
#ifndef SIDSTAR_CONVERT_PROCEDURE_KIND_H_
#define SIDSTAR_CONVERT_PROCEDURE_KIND_H_

#include <string_view>

namespace sidstar {

struct ProcedureKind {
  std::string_view name;                 // "SID", as reports name the kind
  std::string_view source_prefix;        // "sid\"
  std::string_view listing_pattern;      // "sid\*.txt"
  std::string_view block_header_suffix;  // "_SIDS]"
  std::string_view section_word;         // "_SID_"
  bool runway_after_points;              // STAR writes RNW= after the points
};

extern const ProcedureKind kSidKind;
extern const ProcedureKind kStarKind;

// The passes of a run, in their order: every reader of the sources takes
// them so.
extern const ProcedureKind* const kPasses[2];

}  // namespace sidstar

#endif  // SIDSTAR_CONVERT_PROCEDURE_KIND_H_
