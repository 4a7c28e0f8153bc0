// The documents of an import parsed side by side, on threads of their own,
// while the calling thread makes every platform call: it opens and reads
// each document into memory and takes what the threads made of them in the
// order it read them, so that all the import says and writes comes in the
// same order, and the same platform calls are made on one thread, as when
// one thread does it all. What is read ahead is bounded, in documents and
// in bytes, and a document too long to hold is parsed as it is read, on
// the calling thread, once those before it are taken.
#ifndef SIDSTAR_IMPORT_DOCUMENT_PIPELINE_H_
#define SIDSTAR_IMPORT_DOCUMENT_PIPELINE_H_

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "import/procedures_xml.h"
#include "platform/platform.h"

namespace sidstar {

// What came of one document.
struct DocumentOutcome {
  DocumentRead read;
  // What reading or parsing it raised, raised again when it is taken (in
  // place of `read`), or null. An interruption is never held here.
  std::exception_ptr failure;
};

// How many threads parse, and how much is held read ahead.
struct ReadAhead {
  // Threads that parse: 0 for ParseThreadsOfThisMachine(); 1 for none
  // besides the calling thread, which then reads and parses each document
  // in turn, in chunks, holding none whole.
  unsigned threads = 0;
  // A document longer than this is not held whole.
  size_t longest_held = 4 * 1024 * 1024;
  // A document shorter than this is parsed on the calling thread, where it
  // costs less than waking a thread for it.
  size_t shortest_handed_over = 2 * 1024;
  // Documents are read ahead while those not taken yet are fewer than
  // `documents` and hold fewer bytes than `bytes`; so at most
  // `bytes + longest_held` are held.
  size_t documents = 32;
  size_t bytes = 8 * 1024 * 1024;
};

// The threads that parse by default: one for each processor the process
// may run on, at most four; 1 (none besides the calling thread) on one.
unsigned ParseThreadsOfThisMachine();

class DocumentPipeline {
 public:
  // Called on the calling thread with each document, by its path, in the
  // order they were handed to Read.
  using Take = std::function<void(const std::string& path, DocumentOutcome outcome)>;
  // Makes a parser for one thread, on the calling thread.
  using MakeParser = std::function<std::unique_ptr<DocumentParser>()>;

  // Starts the threads; with fewer than asked for when the system starts no
  // more. Raises what `make_parser` raises.
  DocumentPipeline(Platform& platform, const ReadAhead& read_ahead, const MakeParser& make_parser,
                   Take take);
  // Stops the threads and waits for them (each ends the document it is
  // parsing); documents not taken are dropped.
  ~DocumentPipeline();
  DocumentPipeline(const DocumentPipeline&) = delete;
  DocumentPipeline& operator=(const DocumentPipeline&) = delete;

  // Reads the document at `path` and hands it to a thread (a short one is
  // parsed here), after taking the oldest documents until it may be held;
  // then takes those that are done. A document too long to hold is read
  // and parsed here, after all before it are taken. A failure to open or
  // read it is its outcome's; raises an interruption, and what taking a
  // document raises.
  void Read(const std::string& path);
  // Takes every document handed over, waiting for each in turn. Raises what
  // taking one raises.
  void TakeAll();

 private:
  struct Job;

  void Work(DocumentParser& parser);
  bool ReadHead(Job& job, std::unique_ptr<File>& file);
  void Stream(const std::string& path, std::string_view head, std::unique_ptr<File> file);
  void HandOver(std::unique_ptr<Job> job);
  void TakeOldest();
  void TakeFinished();
  bool Full() const;

  Platform& platform_;
  const ReadAhead limits_;
  const Take take_;
  std::unique_ptr<DocumentParser> own_parser_;            // for documents read as they are parsed
  std::vector<std::unique_ptr<DocumentParser>> parsers_;  // one for each thread
  std::unique_ptr<char[]> chunk_;                         // what a read into memory reads into

  std::mutex mutex_;
  std::condition_variable work_waiting_;
  std::condition_variable job_done_;
  // Every document handed over and not taken, in order, and the bytes they
  // were read into; only the calling thread changes them.
  std::deque<std::unique_ptr<Job>> in_flight_;
  size_t bytes_held_ = 0;
  std::deque<Job*> unparsed_;  // in order, for the threads to take
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_DOCUMENT_PIPELINE_H_
