// Everything in which SID and STAR conversion differ; one routine converts both.
#ifndef SIDSTAR_CONVERT_PROCEDURE_KIND_H_
#define SIDSTAR_CONVERT_PROCEDURE_KIND_H_

#include <string_view>

namespace sidstar {

struct ProcedureKind {
  std::string_view source_prefix;        // "sid\"
  std::string_view listing_pattern;      // "sid\*.txt"
  std::string_view block_header_suffix;  // "_SIDS]"
  std::string_view section_word;         // "_SID_"
  bool runway_after_points;              // STAR writes RNW= after the points
};

extern const ProcedureKind kSidKind;
extern const ProcedureKind kStarKind;

}  // namespace sidstar

#endif  // SIDSTAR_CONVERT_PROCEDURE_KIND_H_
