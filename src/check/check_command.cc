/*
 * Sorts the arguments into one optional format and one optional airport key, then runs the
 * matching check with its report on standard output.
 */
#include "check/check_command.h"

#include <iostream>
#include <string_view>

#include "check/check_form.h"
#include "check/check_sources.h"

namespace sidstar {

std::optional<int> CheckCommand(CommandArguments arguments) {
  constexpr std::string_view kFormatOption = "--format=";
  std::optional<CheckFormat> format;
  std::optional<std::string_view> key;
  for (const std::string_view argument : arguments) {
    // A second --format= fails both tests and ends in the refusal below; anything without that
    // prefix, dashes or not, is taken as the key.
    if (argument.starts_with(kFormatOption) && !format) {
      format = CheckFormatNamed(argument.substr(kFormatOption.size()));
      if (!format) return std::nullopt;
    } else if (!argument.starts_with(kFormatOption) && !key) {
      key = argument;
    } else {
      return std::nullopt;
    }
  }
  const CheckFormat form = format.value_or(CheckFormat::kText);
  return RunWritingToStdout([&](Platform& platform) {
    return key ? CheckSourcesOf(platform, *key, std::cout, std::cerr, form)
               : CheckSources(platform, std::cout, form);
  });
}

}  // namespace sidstar
