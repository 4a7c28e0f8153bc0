/*
 * Feeds StatusOrFailure actions that return or throw, and compares the status and the messages
 * reported. A separate test covers the one exception that must not be absorbed.
 */
#include "platform/failure.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/exit_status.h"

namespace sidstar {
namespace {

TEST(StatusOrFailureTest, EveryKindOfFailureBecomesOneMessageAndStatusOne) {
  // The row returning 7 shows that a status is handed on unchanged, not reduced to success or
  // failure.
  const struct {
    std::function<int()> action;
    int status;
    std::vector<std::string> reported;
  } cases[] = {
      {[] { return kExitSuccess; }, kExitSuccess, {}},
      {[] { return 7; }, 7, {}},
      {[]() -> int { throw EInOutError(kErrorAccessDenied); },
       kExitFailure,
       {"File access denied"}},
      {[]() -> int { throw Exception("plain"); }, kExitFailure, {"plain"}},
      {[]() -> int { throw std::bad_alloc(); }, kExitFailure, {"Out of memory"}},
      {[]() -> int { throw std::length_error("huge"); }, kExitFailure, {"Out of memory"}},
  };
  for (const auto& c : cases) {
    // Collecting into a vector also catches a message reported twice, or one reported on success.
    std::vector<std::string> reported;
    const int status =
        StatusOrFailure(c.action, [&](const std::string& message) { reported.push_back(message); });
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(reported, c.reported);
  }
}

TEST(StatusOrFailureTest, AnInterruptionPassesThrough) {
  // EInterrupted does not derive from Exception, so no handler matches it.
  EXPECT_THROW(StatusOrFailure([]() -> int { throw EInterrupted(); }, [](const std::string&) {}),
               EInterrupted);
}

}  // namespace
}  // namespace sidstar
