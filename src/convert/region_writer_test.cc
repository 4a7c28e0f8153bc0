/*
 * Exercises RegionWriter against an in-memory platform that logs calls and can be told to fail the
 * nth call of an operation with a chosen error number. A typical test opens the region, writes
 * lines, ends with Close or Abandon, then compares the logged write sizes and the content left in
 * the file. The sizes show the 128-byte blocking, while the content and the open handle count show
 * what a failure leaves behind. The fixture supplies one platform and one writer; tests that need
 * an overridden platform, or a fresh one for each case, build their own.
 */
#include "convert/region_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>

#include "testing/error_testing.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

constexpr const char* kRegion = "Sid_Star\\XAV_sid_star_AB.dat";

class RegionWriterTest : public ::testing::Test {
 protected:
  // The region's folder has to exist beforehand: the writer creates files, not folders, and a path
  // in a missing folder fails with 3.
  RegionWriterTest() { platform_.AddFolder("Sid_Star"); }
  // Counts calls that failed as well as those that succeeded, since the log holds both.
  size_t CountCalls(Operation operation) const {
    size_t count = 0;
    for (const Call& call : platform_.Calls()) count += call.operation == operation;
    return count;
  }
  // Declared before the writer, which keeps a reference to it, so it is constructed first and
  // destroyed last.
  MemoryPlatform platform_;
  RegionWriter writer_{platform_};
};

TEST_F(RegionWriterTest, HandsOverWholeBlocksAndOneShortBlockAtClose) {
  // Spelled with a lower-case folder on purpose: the lookups by kRegion below must still find this
  // file.
  writer_.OpenAppendOrCreate("sid_star\\XAV_sid_star_AB.dat");
  writer_.WriteLine(std::string(126, 'a'));  // fills the buffer exactly: handed over now
  EXPECT_EQ(platform_.WriteSizes(kRegion), std::vector<size_t>{128});
  writer_.WriteLine(std::string(300, 'b'));  // longer than the buffer: several blocks
  writer_.WriteLine("");
  // The 302 bytes of the second line give two blocks and leave 46; the empty line adds only its
  // line end, making 48, so nothing more is written.
  EXPECT_EQ(platform_.WriteSizes(kRegion), (std::vector<size_t>{128, 128, 128}));
  writer_.WriteLine(std::string(700, 'c'));  // longer than any joined in place
  // 48 bytes waiting plus 702 make 750: five more blocks, 640 bytes, go out and 110 stay for
  // Close.
  EXPECT_EQ(platform_.WriteSizes(kRegion).size(), 8u);
  writer_.Close();
  EXPECT_EQ(platform_.WriteSizes(kRegion),
            (std::vector<size_t>{128, 128, 128, 128, 128, 128, 128, 128, 110}));
  EXPECT_EQ(platform_.FileContent(kRegion), std::string(126, 'a') + "\r\n" + std::string(300, 'b') +
                                                "\r\n\r\n" + std::string(700, 'c') + "\r\n");
  EXPECT_EQ(platform_.OpenHandles(), 0);
}

// A line written in place hands over the same blocks as one copied in.
TEST_F(RegionWriterTest, LineWrittenInPlaceIsHandedOverLikeAnyOther) {
  writer_.OpenAppendOrCreate(kRegion);
  writer_.WriteLine(std::string(100, 'a'));
  char* room = writer_.LineRoom(300);
  ASSERT_NE(room, nullptr);
  std::fill(room, room + 200, 'b');
  // Ends the line at the 200 bytes really written, not the 300 asked for. With the 102 bytes
  // already waiting, the buffer now holds 304: two full blocks and 48 bytes.
  writer_.EndLine(200);
  EXPECT_EQ(platform_.WriteSizes(kRegion), std::vector<size_t>{});  // only when asked
  writer_.HandOverFullBlocks();
  EXPECT_EQ(platform_.WriteSizes(kRegion), (std::vector<size_t>{128, 128}));
  EXPECT_EQ(writer_.LineRoom(100000), nullptr);
  writer_.Close();
  EXPECT_EQ(platform_.FileContent(kRegion),
            std::string(100, 'a') + "\r\n" + std::string(200, 'b') + "\r\n");
}

// After a failed write nothing is dropped or overrun: the next call hands the
// same bytes over again, in whole blocks.
TEST_F(RegionWriterTest, FailedWriteHandsTheSameBlockOverAgain) {
  writer_.OpenAppendOrCreate(kRegion);
  platform_.FailOperation(Operation::kWrite, 1, 112);
  // The error reaches the caller after the whole line entered the buffer, so all 302 bytes are
  // still waiting. The next line brings them to 604, which is four blocks and the 92 bytes written
  // at closing.
  EXPECT_EQ(ErrorOf([&] { writer_.WriteLine(std::string(300, 'a')); }), 112);
  writer_.WriteLine(std::string(300, 'b'));
  writer_.Close();
  // The failed first call is logged too.
  EXPECT_EQ(platform_.WriteSizes(kRegion), (std::vector<size_t>{128, 128, 128, 128, 128, 92}));
  EXPECT_EQ(platform_.FileContent(kRegion),
            std::string(300, 'a') + "\r\n" + std::string(300, 'b') + "\r\n");
}

TEST_F(RegionWriterTest, EmptyBlockWritesNothingButCreatesTheFile) {
  writer_.OpenAppendOrCreate(kRegion);
  writer_.Close();
  EXPECT_EQ(platform_.FileContent(kRegion), "");
  EXPECT_EQ(CountCalls(Operation::kWrite), 0u);
}

TEST_F(RegionWriterTest, AppendsToAnExistingFileKeepingItsNameSpelling) {
  platform_.AddFile("Sid_Star\\XAV_sid_star_ab.dat", "old\r\n");
  writer_.OpenAppendOrCreate(kRegion);
  writer_.WriteLine("new");
  writer_.Close();
  // The tree shows the old spelling and no second file, so the region was found despite the
  // different case of its name.
  EXPECT_EQ(platform_.Tree(),
            (std::vector<std::string>{"Sid_Star\\", "Sid_Star\\XAV_sid_star_ab.dat"}));
  EXPECT_EQ(platform_.FileContent(kRegion), "old\r\nnew\r\n");
  EXPECT_EQ(CountCalls(Operation::kCreateNewForWriting), 0u);
}

TEST_F(RegionWriterTest, NeverEmptiesAFileThatFailsToOpenForAnotherReason) {
  platform_.AddFile(kRegion, "earlier block\r\n");
  // None of these is 2, the one number that lets the writer go on to create the file.
  for (const int32_t number : {5, 32, 3, 112}) {
    platform_.FailOperation(Operation::kOpenExistingForWriting,
                            CountCalls(Operation::kOpenExistingForWriting) + 1, number);
    EXPECT_EQ(ErrorOf([&] { writer_.OpenAppendOrCreate(kRegion); }), number);
    EXPECT_EQ(platform_.FileContent(kRegion), "earlier block\r\n");
  }
  // Content alone would not prove this: a creation that was tried and refused would also leave the
  // file as it was.
  EXPECT_EQ(CountCalls(Operation::kCreateNewForWriting), 0u);
  EXPECT_EQ(platform_.OpenHandles(), 0);
}

TEST_F(RegionWriterTest, PositionFailureKeepsTheContent) {
  platform_.AddFile(kRegion, "kept\r\n");
  // Fails after the file was opened but before the writer took the handle over; the local owner in
  // OpenAppendOrCreate releases it as the error passes.
  platform_.FailOperation(Operation::kSeekToEnd, 1, 131);
  EXPECT_EQ(ErrorOf([&] { writer_.OpenAppendOrCreate(kRegion); }), 131);
  EXPECT_EQ(platform_.FileContent(kRegion), "kept\r\n");
  EXPECT_EQ(platform_.OpenHandles(), 0);
}

TEST_F(RegionWriterTest, CreationFailureRaisesItsError) {
  EXPECT_EQ(ErrorOf([&] { writer_.OpenAppendOrCreate("nowhere\\XAV_sid_star_AB.dat"); }), 3);
  platform_.FailOperation(Operation::kCreateNewForWriting, 1, 5);
  EXPECT_EQ(ErrorOf([&] { writer_.OpenAppendOrCreate(kRegion); }), 5);
  EXPECT_FALSE(platform_.Exists(kRegion));
}

TEST_F(RegionWriterTest, FileThatAppearsDuringCreationIsOpenedNotEmptied) {
  class RacingPlatform : public MemoryPlatform {
   public:
    // Puts the file in place between the writer's failed open and its creation. The creation then
    // yields no file, and the writer's second attempt opens the existing one and appends to it.
    std::unique_ptr<File> DoCreateNewForWriting(const std::string& path) override {
      AddFile(path, "written by a racer\r\n");
      return MemoryPlatform::DoCreateNewForWriting(path);
    }
  } platform;
  platform.AddFolder("Sid_Star");
  RegionWriter writer(platform);
  writer.OpenAppendOrCreate(kRegion);
  writer.WriteLine("mine");
  writer.Close();
  EXPECT_EQ(platform.FileContent(kRegion), "written by a racer\r\nmine\r\n");
}

// A failure while the file is open, wherever it strikes, leaves the file as it
// was before this writer opened it: cut back, or gone when it created it.
TEST_F(RegionWriterTest, AbandonAfterAnyWriteOrCloseFailureRestoresTheFile) {
  // Five lines of 102 bytes make 510: the second, third and fourth lines each complete a block,
  // and Close writes the last 126 bytes. So write 1 fails in the second line, write 2 in the third
  // and write 3 in the fourth, after two blocks already reached the file.
  const struct {
    Operation operation;
    uint64_t nth;
    bool existing;
  } cases[] = {
      {Operation::kWrite, 1, true},  {Operation::kWrite, 3, true},  {Operation::kClose, 1, true},
      {Operation::kWrite, 2, false}, {Operation::kClose, 1, false},
  };
  for (const auto& c : cases) {
    MemoryPlatform platform;
    platform.AddFolder("Sid_Star");
    if (c.existing) platform.AddFile(kRegion, "whole earlier block\r\n");
    platform.FailOperation(c.operation, c.nth, 112);
    RegionWriter writer(platform);
    writer.OpenAppendOrCreate(kRegion);
    const int32_t number = ErrorOf([&] {
      for (int i = 0; i < 5; ++i) writer.WriteLine(std::string(100, 'x'));
      writer.Close();
    });
    EXPECT_EQ(number, 112);
    // After a failed write the writer still holds its handle and cuts the file back through it.
    // After a failed close the handle is gone, so Abandon has to open the file again first.
    writer.Abandon();
    if (c.existing) {
      EXPECT_EQ(platform.FileContent(kRegion), "whole earlier block\r\n");
    } else {
      EXPECT_FALSE(platform.Exists(kRegion));
    }
    EXPECT_EQ(platform.OpenHandles(), 0);
  }
}

// Should the removal of a file it created fail, refused or for want of
// memory, the file holds no part of a block: it was cut back first.
TEST_F(RegionWriterTest, CreatedFileWhoseRemovalFailsHoldsNothing) {
  class RemovalFailingPlatform : public MemoryPlatform {
   public:
    bool DoRemoveFile(const std::string& path) override {
      // Not an EInOutError, so it checks that Abandon swallows other exceptions too; one escaping
      // a noexcept function would end the process.
      if (out_of_memory) throw std::bad_alloc();
      return MemoryPlatform::DoRemoveFile(path);
    }
    bool out_of_memory = false;
  };
  for (const bool out_of_memory : {false, true}) {
    RemovalFailingPlatform platform;
    platform.AddFolder("Sid_Star");
    platform.out_of_memory = out_of_memory;
    if (!out_of_memory) platform.FailOperation(Operation::kRemoveFile, 1, 5);
    RegionWriter writer(platform);
    writer.OpenAppendOrCreate(kRegion);
    for (int i = 0; i < 5; ++i) writer.WriteLine(std::string(100, 'x'));
    writer.Abandon();
    // Three blocks, 384 bytes, had reached the file before Abandon, so empty content proves the
    // cut took place.
    EXPECT_EQ(platform.FileContent(kRegion), "");
    EXPECT_EQ(platform.OpenHandles(), 0);
  }
}

}  // namespace
}  // namespace sidstar
