// A wrapper over any Platform, as a test VFS wraps its parent: it records
// every fallible call, on the platform and on the files and listings it
// returns, and can fail any of them with any error number, run a hook just
// before one, interrupt the run there, or find the run's lock taken. So every
// failure path of the core can be exercised, over the in-memory tree or over
// the system's backend: fail the Nth call of one operation, or the Nth
// fallible call of any kind, once or from then on.
//
// The wrapper keeps the notices and owns interruptions itself: nothing is
// shown, and no signal handler of the backend's is set up in the test.
#ifndef SIDSTAR_TESTING_FAULT_PLATFORM_H_
#define SIDSTAR_TESTING_FAULT_PLATFORM_H_

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "testing/forwarding_platform.h"

namespace sidstar {

enum class Operation {
  kOpenListing,
  kListingNext,
  kOpenForReading,
  kOpenExistingForWriting,
  kCreateNewForWriting,
  kRead,
  kWrite,
  kSeekToEnd,
  kTruncate,
  kClose,
  kMakeFolder,
  kSetArchiveAttribute,
  kRemoveFile,
  kRemoveFolder,
  kLockWorkingFolder,
  kRewind,
  kRenameFile,
  kLockFile,
  kRenameFolder,
};

const char* OperationName(Operation operation);

struct Call {
  Operation operation;
  std::string path;  // the path the call or its handle names
  size_t size = 0;   // bytes asked for (Read) or handed over (Write)
};

class FaultPlatform : public ForwardingPlatform {
 public:
  explicit FaultPlatform(std::unique_ptr<Platform> inner);
  ~FaultPlatform() override;

  // --- The run's lock and interruptions ---
  // Makes LockWorkingFolder find the lock held by another run, or free.
  void SetLockHeldElsewhere(bool held) { lock_held_elsewhere_ = held; }
  // Makes LockWorkingFolder find a file system without locks.
  void SetLocksUnavailable(bool unavailable) { locks_unavailable_ = unavailable; }
  bool LockTaken() const { return lock_taken_; }
  // Makes LockFile find every file's lock held by another process, or free.
  void SetFileLocksHeldElsewhere(bool held) { file_locks_held_elsewhere_ = held; }
  // An interruption comes just before the `nth` fallible call of any
  // operation, once the run catches interruptions; the call raises
  // EInterrupted unless it is one that cuts a file back or releases it
  // (SeekToEnd, Truncate, Close, Rewind), as on the system backends.
  void InterruptBeforeCall(uint64_t nth) { interrupt_before_call_ = nth; }
  // Whether the run ended by EndInterrupted, which returns kInterruptedStatus.
  bool EndedInterrupted() const { return ended_interrupted_; }
  static constexpr int kInterruptedStatus = 130;
  // Runs `action` just before the `nth` call of `operation` is made, as
  // another program acting at that moment would.
  void BeforeCall(Operation operation, uint64_t nth, std::function<void()> action);

  // --- Faults ---
  // Fails the `nth` (1-based) call of `operation`; with `persistent`, every
  // later call of it too. A failed call does not reach the platform below.
  // Calls that report plain failure return false; the listing calls and
  // every file call raise the error.
  void FailOperation(Operation operation, uint64_t nth, int32_t error, bool persistent = false);
  // Fails the `nth` fallible call of any operation, and with `persistent`
  // every call after it.
  void FailCall(uint64_t nth, int32_t error, bool persistent = false);
  // Drops every fault, so the tree a failed run left can be run on again.
  void ClearFaults() { faults_.clear(); }

  // --- The record ---
  // Fallible calls made so far.
  uint64_t CallCount() const { return calls_.size(); }
  const std::vector<Call>& Calls() const { return calls_; }
  const std::vector<std::string>& Notices() const { return notices_; }
  // Files returned and not yet closed.
  int OpenHandles() const { return open_handles_; }
  // The sizes of the writes handed over for the file at `path`.
  std::vector<size_t> WriteSizes(const std::string& path) const;

  // --- Platform ---
  void ShowNotice(const std::string& text) override { notices_.push_back(text); }
  RunLock LockWorkingFolder(const std::string& lock_file) override;
  void CatchInterruptions() override { catching_interruptions_ = true; }
  void CheckInterruption() override;
  int EndInterrupted() override;

 protected:
  // Each records the call and raises the interruption of InterruptBeforeCall
  // there, then passes the call on.
  std::unique_ptr<Listing> DoOpenListing(const std::string& pattern, ListingEntry& first,
                                         ListingDetail detail) override;
  std::unique_ptr<File> DoOpenForReading(const std::string& path) override;
  std::unique_ptr<File> DoOpenExistingForWriting(const std::string& path) override;
  std::unique_ptr<File> DoCreateNewForWriting(const std::string& path) override;
  // Recorded and failed as a CreateNewForWriting.
  std::unique_ptr<File> DoCreateNewInOwnFolder(const std::string& path) override;
  bool DoCreateFolder(const std::string& path) override;
  bool DoSetArchiveAttribute(const std::string& path) override;
  bool DoRemoveFile(const std::string& path) override;
  bool DoRemoveFolder(const std::string& path) override;
  bool DoRenameFile(const std::string& from, const std::string& to) override;
  bool DoRenameFolder(const std::string& from, const std::string& to) override;
  RunLock DoLockFile(const std::string& path) override;

 private:
  friend class FaultFile;
  friend class FaultListing;

  // Records a call and returns the error number to fail it with, or 0.
  int32_t Record(Operation operation, const std::string& path, size_t size = 0);
  // Records a call and raises the error it is to fail with.
  void RecordOrThrow(Operation operation, const std::string& path, size_t size = 0);
  std::unique_ptr<File> Wrapped(std::unique_ptr<File> file, const std::string& path);

  std::vector<Call> calls_;
  std::vector<std::string> notices_;
  std::map<Operation, uint64_t> per_operation_;
  struct Fault {
    std::optional<Operation> operation;  // none: any operation
    uint64_t nth;
    int32_t error;
    bool persistent;
  };
  std::vector<Fault> faults_;
  int open_handles_ = 0;
  bool lock_held_elsewhere_ = false;
  bool file_locks_held_elsewhere_ = false;
  bool locks_unavailable_ = false;
  bool lock_taken_ = false;
  bool catching_interruptions_ = false;
  std::optional<uint64_t> interrupt_before_call_;
  bool interruption_noted_ = false;
  bool interruption_raised_ = false;
  bool ended_interrupted_ = false;
  struct Hook {
    Operation operation;
    uint64_t nth;
    std::function<void()> action;
  };
  std::vector<Hook> hooks_;
};

// The names of the calls made so far that neither list nor read: none for a
// mode that must leave the tree as it found it.
std::vector<std::string> CallsBesidesListingAndReading(const FaultPlatform& platform);

}  // namespace sidstar

#endif  // SIDSTAR_TESTING_FAULT_PLATFORM_H_
