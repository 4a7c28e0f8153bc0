// Documents parsed on threads and taken in the order they were read: the
// pipeline with a stand-in parser, and the import with any number of
// threads saying and writing, refused, failed or interrupted, exactly what
// it does with none. In memory; how fast it is, is bench/import.sh's business.
#include "import/document_pipeline.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "import/import.h"
#include "platform/errors.h"
#include "testing/memory_platform.h"
#include "testing/procedure_documents.h"

namespace sidstar {
namespace {

// A parser whose outcome for a document is its bytes, as its problem, so
// that the order taken shows which document each is. Of the first bytes of
// a document whose read failed, only those that begin "refused" show one;
// the document "bad_alloc" finds no memory.
class EchoParser : public DocumentParser {
 public:
  DocumentRead Read(std::string_view head, File& rest) override {
    std::string bytes(head);
    char buffer[7];
    while (const size_t got = rest.Read(buffer, sizeof buffer)) bytes.append(buffer, got);
    return Echo("streamed " + bytes);
  }
  DocumentRead Read(std::string_view bytes, bool whole) override {
    if (bytes == "bad_alloc") throw std::bad_alloc();
    if (whole) return Echo(std::string(bytes));
    return bytes.starts_with("refused") ? Echo("part of refused") : DocumentRead();
  }

 private:
  static DocumentRead Echo(std::string bytes) {
    DocumentRead read;
    read.problem = std::move(bytes);
    return read;
  }
};

// What a pipeline took, in order: each document's echo, or what it raised.
std::vector<std::string> Taken(MemoryPlatform& platform, const std::vector<std::string>& paths,
                               const ReadAhead& read_ahead) {
  std::vector<std::string> taken;
  DocumentPipeline documents(
      platform, read_ahead, [] { return std::make_unique<EchoParser>(); },
      [&](const std::string& path, DocumentOutcome outcome) {
        if (outcome.failure) std::rethrow_exception(outcome.failure);
        taken.push_back(path + ": " + outcome.read.problem);
      });
  try {
    for (const std::string& path : paths) documents.Read(path);
    documents.TakeAll();
  } catch (const std::bad_alloc&) {
    taken.push_back("no memory");
  }
  return taken;
}

// The path of the `i`th document; appended, not concatenated, which GCC 12
// for MinGW wrongly warns of (here and below).
std::string Numbered(int i) { return std::string("d").append(std::to_string(i)); }

TEST(DocumentPipelineTest, TakesEveryDocumentInTheOrderItWasRead) {
  MemoryPlatform platform;
  std::vector<std::string> paths, held, streamed;
  for (int i = 0; i < 40; ++i) {
    // Every seventh longer than is held: read as it is parsed.
    const std::string bytes(i % 7 == 3 ? 150 : 1 + i % 5 * 20, static_cast<char>('a' + i % 26));
    paths.push_back(Numbered(i));
    platform.AddFile(paths.back(), bytes);
    held.push_back(paths.back() + ": " + (i % 7 == 3 ? "streamed " : "") + bytes);
    streamed.push_back(paths.back() + ": streamed " + bytes);
  }
  for (const unsigned threads : {1u, 2u, 3u, 8u}) {
    const ReadAhead limits[] = {
        {.threads = threads, .longest_held = 100, .shortest_handed_over = 0, .documents = 1},
        {.threads = threads, .longest_held = 100, .shortest_handed_over = 0, .bytes = 1},
        {.threads = threads,
         .longest_held = 100,
         .shortest_handed_over = 0,
         .documents = 16,
         .bytes = 250},
        // The shorter ones parsed on the calling thread, between the others.
        {.threads = threads, .longest_held = 100, .shortest_handed_over = 50},
    };
    for (const ReadAhead& limit : limits) {
      SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(limit.documents) +
                   " documents, " + std::to_string(limit.bytes) + " bytes ahead, from " +
                   std::to_string(limit.shortest_handed_over) + " bytes on a thread");
      EXPECT_EQ(Taken(platform, paths, limit), threads == 1 ? streamed : held);
      EXPECT_EQ(platform.OpenHandles(), 0);
    }
  }
}

// A thread's failure is raised when its document's turn comes: after those
// before it are taken, and before any after it.
TEST(DocumentPipelineTest, RaisesWhatAThreadRaisedInItsDocumentsTurn) {
  MemoryPlatform platform;
  std::vector<std::string> paths, expected;
  for (int i = 0; i < 30; ++i) {
    paths.push_back(Numbered(i));
    platform.AddFile(paths.back(), i == 11 ? "bad_alloc" : std::string(i + 1, 'x'));
    if (i < 11) expected.push_back(paths.back() + ": " + std::string(i + 1, 'x'));
  }
  expected.push_back("no memory");
  for (const unsigned threads : {2u, 4u, 8u}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    EXPECT_EQ(Taken(platform, paths, {.threads = threads, .shortest_handed_over = 0}), expected);
  }
}

// A read that fails is the document's outcome, in its turn, unless the
// bytes read before it show a problem: a document read in chunks would
// have been refused before that read.
TEST(DocumentPipelineTest, GivesAFailedReadInItsDocumentsTurn) {
  MemoryPlatform platform;
  platform.AddFile("d0", std::string(100000, 'x'));  // read 64 KiB, the rest, nothing
  platform.AddFile("d1", std::string(100000, 'x'));
  platform.AddFile("d2", std::string("refused").append(100000, 'x'));
  platform.AddFile("d3", "x");
  platform.FailOperation(Operation::kRead, 5, kErrorDiskFull);  // the second of d1
  platform.FailOperation(Operation::kRead, 7, kErrorDiskFull);  // the second of d2
  std::vector<std::string> taken;
  DocumentPipeline documents(
      platform, {.threads = 2, .shortest_handed_over = 0},
      [] { return std::make_unique<EchoParser>(); },
      [&](const std::string& path, DocumentOutcome outcome) {
        taken.push_back(path + ": " +
                        (outcome.failure ? "failed" : outcome.read.problem.substr(0, 15)));
      });
  for (const std::string path : {"d0", "d1", "d2", "d3"}) documents.Read(path);
  documents.TakeAll();
  EXPECT_EQ(taken, (std::vector<std::string>{"d0: xxxxxxxxxxxxxxx", "d1: failed",
                                             "d2: part of refused", "d3: x"}));
  EXPECT_EQ(platform.OpenHandles(), 0);
}

struct Outcome {
  int status = -1;  // -1: raised a failure, -2: interrupted
  std::string message, out, err;
  std::vector<std::string> tree;
  std::vector<std::string> contents;  // of every file in the tree
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const Outcome& outcome) {
  return stream << "status " << outcome.status << " " << outcome.message << "\n"
                << outcome.out << outcome.err;
}

Outcome ImportIn(MemoryPlatform& platform, unsigned threads) {
  std::ostringstream out, err;
  Outcome outcome;
  try {
    ImportSource source{platform, "xml", false, "xml"};
    source.parse_threads = threads;
    outcome.status = ImportProcedures(source, {platform, "out", "out"}, out, err);
  } catch (const Exception& failure) {
    outcome.message = failure.Message();
  } catch (const EInterrupted&) {
    outcome.status = -2;
  }
  outcome.out = out.str();
  outcome.err = err.str();
  outcome.tree = platform.Tree();
  for (const std::string& path : outcome.tree) {
    outcome.contents.push_back(platform.FileContent(path).value_or("(folder)"));
  }
  EXPECT_EQ(platform.OpenHandles(), 0);
  return outcome;
}

std::string Key(int i) { return std::string("KA").append(std::to_string(10 + i)); }

std::string Path(int i) {
  return std::string("xml\\") + static_cast<char>('a' + i / 14) + "\\" + Key(i) + ".procedures.xml";
}

// An airport of `waypoints` points, one left out, and an approach; of 3, a
// document shorter than one handed to a thread, of 20 longer.
std::string Usual(const std::string& key, int waypoints) {
  std::string points = Waypoint("Sid_Waypoint", "(VECTORS)", "0", "0", "Vectors");
  for (int i = 0; i < waypoints; ++i) {
    const std::string number = std::to_string(i);
    points += Waypoint("Sid_Waypoint", std::string("F").append(number),
                       std::string("1.").append(number), "-2");
  }
  return Document(Airport(key, Sid("D1", "09,27", points) + "<Approach Name=\"I09\"/>\n"));
}

// A document of a comment longer than a document held whole, as SOURCE's
// 31st.
std::string Long() {
  std::string document = Usual(Key(30), 20);
  return document.insert(document.find('\n') + 1,
                         std::string("<!--").append(4 * 1024 * 1024 + 100, 'x').append("-->\n"));
}

// The `i`th document of a tree, or of one whose documents are refused at
// many places.
std::string NthDocument(int i, bool refused) {
  const int points = i % 3 == 0 ? 3 : 20;
  if (i == 30) return Long();
  if (!refused) return Usual(Key(i), points);
  if (i % 7 == 3) {  // not well formed
    return Document(std::string("<Airport ICAOcode=\"").append(Key(i)).append("\"><Sid>"));
  }
  if (i == 5) return std::string("<!DOCTYPE d>\n").append(Usual(Key(i), points));
  if (i % 11 == 6) return Usual(std::string("KA|").append(std::to_string(i)), points);
  if (i == 20) return Usual(Key(2), points);  // an airport twice
  if (i == 25) return Usual(std::string("ka").append(std::to_string(i)), points);  // a region
  return Usual(Key(i), points);
}

std::unique_ptr<MemoryPlatform> Tree(bool refused) {
  auto platform = std::make_unique<MemoryPlatform>();
  for (int i = 0; i < 40; ++i) platform->AddFile(Path(i), NthDocument(i, refused));
  if (refused) platform->AddListingOnlyEntry("xml\\b", "K\\D\\KDEN.procedures.xml", 32);
  return platform;
}

// Refusals at many places, an entry no path names, a document read as it
// is parsed, a whole tree made: the same words and files in the same order.
TEST(DocumentPipelineTest, ImportsAndRefusesAlikeWhateverTheThreads) {
  for (const bool refused : {false, true}) {
    const Outcome alone = ImportIn(*Tree(refused), 1);
    EXPECT_EQ(alone.status, refused ? 1 : 0) << alone;
    if (refused) {
      EXPECT_NE(alone.err.find(" more refusals\n"), std::string::npos) << alone;
    }
    for (const unsigned threads : {2u, 3u, 8u}) {
      SCOPED_TRACE(std::to_string(threads) + " threads" + (refused ? ", refused" : ""));
      EXPECT_EQ(ImportIn(*Tree(refused), threads), alone);
    }
  }
}

// Documents of ordinary tokens, two of them of many chunks, some parsed on
// the calling thread.
std::unique_ptr<MemoryPlatform> Plain() {
  auto platform = std::make_unique<MemoryPlatform>();
  for (int i = 0; i < 12; ++i) {
    platform->AddFile(Path(i), Usual(Key(i), i % 5 == 1 ? 900 : i % 3 == 0 ? 3 : 20));
  }
  return platform;
}

// Such documents are found, read in the same chunks and written in the
// same order by one thread or many, so the same call failing gives the
// same outcome.
TEST(DocumentPipelineTest, FailsAlikeWhateverTheThreads) {
  std::unique_ptr<MemoryPlatform> clean = Plain();
  ASSERT_EQ(ImportIn(*clean, 1).status, 0);
  for (const Operation operation :
       {Operation::kOpenListing, Operation::kListingNext, Operation::kOpenForReading,
        Operation::kRead, Operation::kCreateNewForWriting, Operation::kWrite}) {
    uint64_t calls = 0;
    for (const Call& call : clean->Calls()) calls += call.operation == operation ? 1 : 0;
    for (uint64_t nth = 1; nth <= calls; ++nth) {
      SCOPED_TRACE(std::string(OperationName(operation)) + " " + std::to_string(nth) + " fails");
      std::unique_ptr<MemoryPlatform> alone = Plain();
      alone->FailOperation(operation, nth, kErrorAccessDenied);
      std::unique_ptr<MemoryPlatform> threaded = Plain();
      threaded->FailOperation(operation, nth, kErrorAccessDenied);
      const Outcome expected = ImportIn(*alone, 1);
      EXPECT_NE(expected.status, 0) << expected;
      EXPECT_EQ(ImportIn(*threaded, 4), expected);
    }
  }
}

// A read that fails after the bytes of a document's problem leaves it
// refused, as a reader of one chunk at a time never made that read.
TEST(DocumentPipelineTest, RefusesADocumentWhoseProblemComesBeforeAFailedRead) {
  std::vector<Outcome> outcomes;
  for (const unsigned threads : {1u, 4u}) {
    MemoryPlatform platform;
    platform.AddFile("xml\\KA10.procedures.xml",
                     std::string("<A>\n</B>").append(Usual(Key(0), 900)));
    platform.FailOperation(Operation::kRead, 2, kErrorAccessDenied);
    outcomes.push_back(ImportIn(platform, threads));
  }
  EXPECT_EQ(outcomes[0].status, 1) << outcomes[0];
  EXPECT_TRUE(outcomes[0].err.starts_with("xml\\KA10.procedures.xml:2:")) << outcomes[0];
  EXPECT_EQ(outcomes[1], outcomes[0]);
}

// Wherever an interruption comes or a call fails, threads or not, the
// import stops with its threads ended and the tree as it found it.
TEST(DocumentPipelineTest, LeavesNothingWhereverItIsInterruptedOrFails) {
  const std::vector<std::string> before = Plain()->Tree();
  std::unique_ptr<MemoryPlatform> clean = Plain();
  ASSERT_EQ(ImportIn(*clean, 4).status, 0);
  const std::vector<std::string> whole = clean->Tree();
  for (uint64_t nth = 1; nth <= clean->CallCount(); ++nth) {
    SCOPED_TRACE(std::string("call ").append(std::to_string(nth)));
    std::unique_ptr<MemoryPlatform> platform = Plain();
    platform->CatchInterruptions();
    platform->InterruptBeforeCall(nth);
    const Outcome interrupted = ImportIn(*platform, 4);
    EXPECT_EQ(interrupted.status, -2) << interrupted;
    EXPECT_EQ(interrupted.tree, before);
    platform = Plain();
    platform->FailCall(nth, kErrorDiskFull);
    const Outcome failed = ImportIn(*platform, 4);
    EXPECT_EQ(failed.tree, failed.status == 0 ? whole : before) << failed;
  }
}

}  // namespace
}  // namespace sidstar
