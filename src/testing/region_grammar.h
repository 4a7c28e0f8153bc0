// Checks a region file against the format every reader of it relies on,
// without knowing the sources it came from.
#ifndef SIDSTAR_TESTING_REGION_GRAMMAR_H_
#define SIDSTAR_TESTING_REGION_GRAMMAR_H_

#include <string>
#include <string_view>

namespace sidstar {

// Empty when every line of `content` ends with 13 10 and holds no other 13.
// Otherwise says where the first line end is broken.
std::string LineEndViolation(std::string_view content);

// Empty when `content` (whose line ends are sound) is a sequence of kind
// blocks: a block header line "[KEY_SIDS]" or "[KEY_STARS]", a count line
// "Count=N" with N > 0, then exactly N sections numbered 000 upward, each its
// section line, its Id line, and its runway line before (SID) or after (STAR)
// its point entry lines numbered 00 upward. Otherwise says which line breaks
// the grammar first.
std::string RegionGrammarViolation(std::string_view content);

// True when `content` is `complete` cut after a whole number of kind
// blocks: equal to it, or a prefix of it followed there by a block header
// line.
bool IsWholeBlockPrefix(std::string_view content, std::string_view complete);

}  // namespace sidstar

#endif  // SIDSTAR_TESTING_REGION_GRAMMAR_H_
