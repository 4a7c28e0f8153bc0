/*
 * Holds the rules for single pieces of text from a procedure document: airport keys, runway lists,
 * fix names and fields of a source line. The checks named Unfit return the reason as words to put
 * into a message, and an empty string when the text will do.
 */
#include "import/procedure_text.h"

#include "platform/path_rules.h"
#include "text/line_layout.h"

namespace sidstar {

bool IsAirportKey(std::string_view code) {
  if (code.size() != 4) return false;
  for (const char c : code) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter && !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

std::string UnfitForAirportKey(std::string_view code) {
  if (!IsAirportKey(code)) return "is not four ASCII letters or digits";
  if (IsWindowsDeviceName(code)) {
    return "is a device name on Windows, where sid\\" + std::string(code) +
           ".txt would be the device, not a file";
  }
  return "";
}

std::string_view TrimSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  // Text of spaces alone ends here; the arithmetic below needs a character that is not a space.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> RunwaysOf(std::string_view runways) {
  std::vector<std::string> result;
  while (true) {
    const size_t comma = runways.find(',');
    // Without a comma the count is npos and takes the rest. " 08L , 08R,, " gives 08L and 08R; the
    // two empty pieces are dropped.
    const std::string_view runway = TrimSpaces(runways.substr(0, comma));
    if (!runway.empty()) result.emplace_back(runway);
    if (comma == std::string_view::npos) break;
    runways.remove_prefix(comma + 1);
  }
  if (result.empty()) result.emplace_back(kAllRunways);
  return result;
}

bool IsFixName(std::string_view trimmed_name) {
  return !trimmed_name.empty() && trimmed_name.front() != '(';
}

std::string UnfitForField(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, a byte above 127 would be negative and be taken for a control
    // character.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == kFieldSeparator[0] || byte == '[' || byte == ']' || byte == '=') {
      return std::string("a '") + c + "'";
    }
    if (byte < 32 || byte == 127) return "a control character";
    if (byte > 127) return "a byte above 127";
  }
  return "";
}

}  // namespace sidstar
