/*
 * Pins the texts for error numbers, which users see in notices, and checks that number and cause
 * stay apart. The last test covers the memory failure's place in the exception hierarchy.
 */
#include "platform/errors.h"

#include <gtest/gtest.h>

namespace sidstar {
namespace {

TEST(IoErrorMessageTest, FollowsTheMessageTable) {
  // 32, 112 and 103 have constants of their own but no text in the message table, so they must
  // take the numbered form, as 0 and negative numbers do.
  const std::pair<int32_t, const char*> cases[] = {
      {2, "File not found"},
      {3, "Invalid filename"},
      {4, "Too many open files"},
      {5, "File access denied"},
      {100, "Read beyond end of file"},
      {101, "Disk full"},
      {106, "Invalid numeric input"},
      {32, "I/O error 32"},
      {112, "I/O error 112"},
      {0, "I/O error 0"},
      {1, "I/O error 1"},
      {-7, "I/O error -7"},
      {103, "I/O error 103"},
  };
  for (const auto& [number, message] : cases) {
    EInOutError error(number);
    EXPECT_EQ(error.Number(), number);
    EXPECT_EQ(error.Message(), message);
  }
}

// The modes besides the run name the common causes in words; the rest keep
// the run's message.
TEST(ErrorInWordsTest, NamesCommonCauses) {
  const std::pair<int32_t, const char*> cases[] = {
      {112, "disk full"},
      {39, "disk full"},
      {101, "disk full"},
      {223, "file too large"},
      {5, "access denied"},
      {1117, "the device failed to read or write"},
      {1200, "Windows takes the name for a device"},
      {999, "I/O error 999"},
  };
  // The streamed number tells which row failed.
  for (const auto& [number, words] : cases) EXPECT_EQ(ErrorInWords(number), words) << number;
  // A finer cause keeps the run's number and message, and names itself.
  const EInOutError read_only(kErrorAccessDenied, kErrorWriteProtect);
  EXPECT_EQ(read_only.Number(), kErrorAccessDenied);
  EXPECT_EQ(read_only.Message(), "File access denied");
  EXPECT_EQ(ErrorInWords(read_only), "read-only file system");
  // Given one number, the constructor uses it as the cause too, so the general words come back.
  EXPECT_EQ(ErrorInWords(EInOutError(kErrorAccessDenied)), "access denied");
}

TEST(ExceptionTest, OutOfMemoryIsAnException) {
  // Catching by the base type is the point: without public inheritance the throw would leave the
  // test body and fail it.
  try {
    throw EOutOfMemory();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Out of memory");
  }
}

}  // namespace
}  // namespace sidstar
