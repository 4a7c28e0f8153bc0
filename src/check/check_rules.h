// The kinds of finding of `sidstar --check`. Each kind has an id that stays
// the same from release to release, so that scripts and code-scanning
// services can key on it, and a severity that every finding of the kind
// shares. The ids are listed in docs/check.md.
#ifndef SIDSTAR_CHECK_CHECK_RULES_H_
#define SIDSTAR_CHECK_CHECK_RULES_H_

#include <cstddef>
#include <span>
#include <string_view>

namespace sidstar {

enum class Severity { kWarning, kInfo };

// In the order of docs/check.md; SARIF reports a rule's place in this order
// as its index, so a new kind goes at the end.
enum class CheckRule {
  kUnlistedFolder,
  kUnreadableFile,
  kDuplicateAirportKey,
  kRegionKeyCase,
  kLoneLineFeed,
  kByteOrderMark,
  kBytesAfterEndMarker,
  kLineBeforeHeader,
  kPointLineBeforeHeader,
  kLowerCaseStart,
  kMissingSeparator,
  kLongLine,
  kBadCoordinate,
  kMarkupCharacter,
  kDroppedPoint,
  kOffGlobe,
  kPointAstray,
  kFixPlacedApart,
  kProcedureListedTwice,
  kSurveyLimit,
  kFileSummary,
};

struct RuleText {
  std::string_view id;  // kebab-case, "lone-line-feed"
  Severity severity;
  std::string_view description;  // one sentence, no final full stop
};

// Every rule, at the index of its CheckRule value.
std::span<const RuleText> AllRules();

inline size_t RuleIndex(CheckRule rule) { return static_cast<size_t>(rule); }
inline const RuleText& RuleOf(CheckRule rule) { return AllRules()[RuleIndex(rule)]; }

}  // namespace sidstar

#endif  // SIDSTAR_CHECK_CHECK_RULES_H_
