#include "import/document_pipeline.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/errors.h"
#include "platform/processors.h"

namespace sidstar {
namespace {

// The reads of a document held in memory are those of one parsed as it is
// read, for the documents of ordinary tokens.
constexpr size_t kChunk = 64 * 1024;

}  // namespace

struct DocumentPipeline::Job {
  explicit Job(const std::string& document) : path(document) {}

  const std::string path;
  std::string bytes;           // freed once parsed
  size_t held = 0;             // the bytes' length, counted until the document is taken
  bool whole = false;          // `bytes` are all of the document
  std::exception_ptr failure;  // what opening, reading or closing it raised
  DocumentOutcome outcome;
  bool done = false;  // `outcome` is made; under the mutex
};

// The calling thread's part, opening, reading and closing each document
// and taking what it gave, is about a fifth of the work: past four threads
// the parsing waits for it, while each thread more costs a parser and
// memory.
unsigned ParseThreadsOfThisMachine() { return std::min(4u, ProcessorsOfThisProcess()); }

DocumentPipeline::DocumentPipeline(Platform& platform, const ReadAhead& read_ahead,
                                   const MakeParser& make_parser, Take take)
    : platform_(platform), limits_(read_ahead), take_(std::move(take)) {
  own_parser_ = make_parser();
  const unsigned threads = limits_.threads == 0 ? ParseThreadsOfThisMachine() : limits_.threads;
  if (threads < 2) return;
  chunk_ = std::make_unique_for_overwrite<char[]>(kChunk);
  for (unsigned i = 0; i < threads; ++i) parsers_.push_back(make_parser());
  threads_.reserve(threads);
  for (const std::unique_ptr<DocumentParser>& parser : parsers_) {
    try {
      threads_.emplace_back([this, &parser] { Work(*parser); });
    } catch (const std::system_error&) {
      break;  // those started do the work
    }
  }
}

DocumentPipeline::~DocumentPipeline() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_waiting_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void DocumentPipeline::Read(const std::string& path) {
  if (threads_.empty()) return Stream(path, {}, nullptr);
  while (Full()) TakeOldest();
  auto job = std::make_unique<Job>(path);
  std::unique_ptr<File> file;
  if (ReadHead(*job, file)) {
    HandOver(std::move(job));
    return TakeFinished();
  }
  TakeAll();
  Stream(path, job->bytes, std::move(file));
}

void DocumentPipeline::TakeAll() {
  while (!in_flight_.empty()) TakeOldest();
}

// Whether one more document might hold more than the limits allow.
bool DocumentPipeline::Full() const {
  return !in_flight_.empty() &&
         (in_flight_.size() >= limits_.documents || bytes_held_ >= limits_.bytes);
}

namespace {

// What `action` raised, or null. An interruption is no document's failure:
// it stops the import where it comes.
template <typename Action>
std::exception_ptr FailureOf(const Action& action) {
  try {
    action();
  } catch (const EInterrupted&) {
    throw;
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

}  // namespace

// Reads the document of `job` into its bytes, or its first bytes when it is
// longer than those held, leaving `file` open after them: false then. The
// failure of a call is the document's, to be said in its turn.
bool DocumentPipeline::ReadHead(Job& job, std::unique_ptr<File>& file) {
  job.failure = FailureOf([&] {
    file = platform_.OpenForReading(job.path);
    while (job.bytes.size() < limits_.longest_held) {
      // Through a chunk of its own, so that the bytes of a short document
      // take no more than their length.
      const size_t got = file->Read(chunk_.get(), kChunk);
      if (got == 0) {
        job.whole = true;
        return file->Close();
      }
      job.bytes.append(chunk_.get(), got);
    }
  });
  if (job.failure) file.reset();
  return job.failure || job.whole;
}

// Reads the document at `path` as it is parsed, its first bytes `head`
// already read from `file` (null: not open yet), and takes it.
void DocumentPipeline::Stream(const std::string& path, std::string_view head,
                              std::unique_ptr<File> file) {
  DocumentOutcome outcome;
  outcome.failure = FailureOf([&] {
    if (file == nullptr) file = platform_.OpenForReading(path);
    outcome.read = own_parser_->Read(head, *file);
    file->Close();
  });
  file.reset();
  take_(path, std::move(outcome));
}

namespace {

// What came of a document read into memory. A failure to read it counts
// unless the bytes before it show a problem: read in chunks, the document
// would have been refused before that read.
DocumentOutcome Parsed(DocumentParser& parser, std::string_view bytes, bool whole,
                       const std::exception_ptr& failure) {
  DocumentOutcome outcome;
  if (failure && whole) {
    outcome.failure = failure;
    return outcome;
  }
  try {
    outcome.read = parser.Read(bytes, whole);
    if (failure && outcome.read.problem.empty()) outcome.failure = failure;
  } catch (...) {
    outcome.failure = std::current_exception();
  }
  return outcome;
}

}  // namespace

void DocumentPipeline::HandOver(std::unique_ptr<Job> job) {
  job->held = job->bytes.size();
  bytes_held_ += job->held;
  if (job->held < limits_.shortest_handed_over) {
    job->outcome = Parsed(*own_parser_, job->bytes, job->whole, job->failure);
    job->done = true;
    in_flight_.push_back(std::move(job));
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    unparsed_.push_back(job.get());
    in_flight_.push_back(std::move(job));
  }
  work_waiting_.notify_one();
}

void DocumentPipeline::Work(DocumentParser& parser) {
  for (;;) {
    Job* job = nullptr;
    {
      std::unique_lock lock(mutex_);
      work_waiting_.wait(lock, [&] { return stopping_ || !unparsed_.empty(); });
      if (stopping_) return;
      job = unparsed_.front();
      unparsed_.pop_front();
    }
    job->outcome = Parsed(parser, job->bytes, job->whole, job->failure);
    job->bytes = std::string();
    {
      const std::lock_guard lock(mutex_);
      job->done = true;
    }
    job_done_.notify_one();
  }
}

void DocumentPipeline::TakeOldest() {
  std::unique_ptr<Job> job;
  {
    std::unique_lock lock(mutex_);
    job_done_.wait(lock, [&] { return in_flight_.front()->done; });
    job = std::move(in_flight_.front());
    in_flight_.pop_front();
  }
  bytes_held_ -= job->held;
  take_(job->path, std::move(job->outcome));
}

void DocumentPipeline::TakeFinished() {
  for (;;) {
    {
      const std::lock_guard lock(mutex_);
      if (in_flight_.empty() || !in_flight_.front()->done) return;
    }
    TakeOldest();
  }
}

}  // namespace sidstar
