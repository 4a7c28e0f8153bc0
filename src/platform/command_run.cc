#include "platform/command_run.h"

#include <iostream>
#include <string>

#include "platform/errors.h"
#include "platform/exit_status.h"
#include "platform/failure.h"
#include "platform/notice_text.h"
#include "platform/system_platform.h"

namespace sidstar {

std::optional<std::string_view> ArgumentAt(CommandArguments arguments, size_t at) {
  if (at >= arguments.size()) return std::nullopt;
  return arguments[at];
}

int RunOnSystem(const std::function<int(Platform&)>& command) {
  return StatusOrFailure([&] { return command(*MakeSystemPlatform()); },
                         [](const std::string& message) {
                           // What was written stays ahead of the reason it
                           // stops there.
                           std::cout << std::flush;
                           std::cerr << OneLineNotice(message) << "\n";
                         });
}

// The result is the whole point of such a command: one that could not be
// written, or was cut short, must not pass for a whole one.
int RunWritingToStdout(const std::function<int(Platform&)>& write) {
  const int status = RunOnSystem(write);
  std::cout << std::flush;
  if (std::cout) return status;
  const int32_t error = LastStreamWriteError();
  // A reader that has gone, as `| head` does, knows it wants no more.
  if (error != kErrorBrokenPipe) {
    std::cerr << "standard output could not be written"
              << (error != 0 ? " (" + ErrorInWords(error) + ")" : "") << "\n";
  }
  return kExitFailure;
}

}  // namespace sidstar
