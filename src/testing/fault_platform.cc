/*
 * Numbers the calls on their way to a wrapped platform and can fail one in its place. A platform
 * call first goes through Record, which logs it, runs the hooks due, raises a pending interruption
 * and looks for a matching fault; if nothing stops it, the call goes on to Inner(). Files and
 * listings that come back are wrapped in FaultFile and FaultListing, which report to the same
 * Record, so one count runs over the platform and its handles. These wrappers hold a reference to
 * the platform, which must outlive them.
 */
#include "testing/fault_platform.h"

#include <utility>

#include "platform/errors.h"
#include "platform/path_rules.h"

namespace sidstar {

const char* OperationName(Operation operation) {
  // The enum value is the index, so the names must stand in the order of Operation in the header:
  // kRead is 5 and picks "Read". A new operation goes into both lists at the same place, or the
  // names after it shift.
  static const char* const kNames[] = {
      "OpenListing",
      "ListingNext",
      "OpenForReading",
      "OpenExistingForWriting",
      "CreateNewForWriting",
      "Read",
      "Write",
      "SeekToEnd",
      "Truncate",
      "Close",
      "MakeFolder",
      "SetArchiveAttribute",
      "RemoveFile",
      "RemoveFolder",
      "LockWorkingFolder",
      "Rewind",
      "RenameFile",
      "LockFile",
      "RenameFolder",
  };
  return kNames[static_cast<int>(operation)];
}

// A file that counts as an open handle from construction until Close or destruction, whichever
// comes first. Calls are recorded before the inner file is touched, so a read or write that a
// fault fails leaves content and position as they were.
class FaultFile : public File {
 public:
  FaultFile(FaultPlatform& platform, std::unique_ptr<File> inner, std::string path)
      : platform_(platform), inner_(std::move(inner)), path_(std::move(path)) {
    ++platform_.open_handles_;
  }
  ~FaultFile() override {
    if (open_) --platform_.open_handles_;
  }

  size_t Read(char* buffer, size_t size) override {
    platform_.RecordOrThrow(Operation::kRead, path_, size);
    return inner_->Read(buffer, size);
  }
  void Write(const char* data, size_t size) override {
    platform_.RecordOrThrow(Operation::kWrite, path_, size);
    inner_->Write(data, size);
  }
  uint64_t SeekToEnd() override {
    platform_.RecordOrThrow(Operation::kSeekToEnd, path_);
    return inner_->SeekToEnd();
  }
  void Truncate(uint64_t length) override {
    platform_.RecordOrThrow(Operation::kTruncate, path_);
    inner_->Truncate(length);
  }
  void Rewind() override {
    platform_.RecordOrThrow(Operation::kRewind, path_);
    inner_->Rewind();
  }

  // A failed close still lets the handle go, as the system's does.
  void Close() override {
    // Record rather than RecordOrThrow: the error is held back until the handle is counted out and
    // the inner file closed.
    const int32_t error = platform_.Record(Operation::kClose, path_);
    if (open_) --platform_.open_handles_;
    open_ = false;
    inner_->Close();
    if (error != 0) throw EInOutError(error);
  }

 private:
  FaultPlatform& platform_;
  std::unique_ptr<File> inner_;
  std::string path_;
  bool open_ = true;
};

// The first entry comes with DoOpenListing, so the first kListingNext call asks for the second
// match; the call that finds the end is counted too.
class FaultListing : public Listing {
 public:
  FaultListing(FaultPlatform& platform, std::unique_ptr<Listing> inner, std::string pattern)
      : platform_(platform), inner_(std::move(inner)), pattern_(std::move(pattern)) {}

  bool Next(ListingEntry& entry) override {
    platform_.RecordOrThrow(Operation::kListingNext, pattern_);
    return inner_->Next(entry);
  }

 private:
  FaultPlatform& platform_;
  std::unique_ptr<Listing> inner_;
  std::string pattern_;
};

FaultPlatform::FaultPlatform(std::unique_ptr<Platform> inner)
    : ForwardingPlatform(std::move(inner)) {}
FaultPlatform::~FaultPlatform() = default;

namespace {

// The calls that cut a file back or release it: the system backends never
// raise an interruption there, so a run can clean up after one.
bool IsCleanUp(Operation operation) {
  return operation == Operation::kSeekToEnd || operation == Operation::kTruncate ||
         operation == Operation::kClose || operation == Operation::kRewind;
}

}  // namespace

int32_t FaultPlatform::Record(Operation operation, const std::string& path, size_t size) {
  calls_.push_back(Call{operation, path, size});
  // Both numbers start at 1 and are taken before the hooks run: a hook that calls this platform
  // adds to the counts, but this call keeps its own.
  const uint64_t any = calls_.size();
  const uint64_t own = ++per_operation_[operation];
  for (const Hook& hook : hooks_) {
    if (hook.operation == operation && hook.nth == own) hook.action();
  }
  // The test is >= because the run may start catching interruptions after that call number has
  // passed; the interruption then comes at the next recorded call.
  if (catching_interruptions_ && interrupt_before_call_ && any >= *interrupt_before_call_) {
    interruption_noted_ = true;
  }
  // A clean-up call leaves the interruption noted for later. With InterruptBeforeCall(5) and a
  // Close as call 5, the Close goes through and a Read as call 6 raises EInterrupted. Faults come
  // after this, so an interrupted call does not report one.
  if (!IsCleanUp(operation)) CheckInterruption();
  for (const Fault& fault : faults_) {
    uint64_t count = any;
    // 0 stands for no match, as nth starts at 1. A persistent fault on the 2nd Read skips Read 1
    // and hits Reads 2, 3 and on. The first matching fault in the order added decides.
    if (fault.operation) count = *fault.operation == operation ? own : 0;
    if (count == fault.nth || (fault.persistent && count > fault.nth)) return fault.error;
  }
  return 0;
}

void FaultPlatform::RecordOrThrow(Operation operation, const std::string& path, size_t size) {
  if (int32_t error = Record(operation, path, size)) throw EInOutError(error);
}

std::unique_ptr<File> FaultPlatform::Wrapped(std::unique_ptr<File> file, const std::string& path) {
  // A null file, as when the name to create is taken, passes through and adds no open handle.
  if (!file) return nullptr;
  return std::make_unique<FaultFile>(*this, std::move(file), path);
}

void FaultPlatform::FailOperation(Operation operation, uint64_t nth, int32_t error,
                                  bool persistent) {
  faults_.push_back(Fault{operation, nth, error, persistent});
}

void FaultPlatform::FailCall(uint64_t nth, int32_t error, bool persistent) {
  faults_.push_back(Fault{std::nullopt, nth, error, persistent});
}

void FaultPlatform::BeforeCall(Operation operation, uint64_t nth, std::function<void()> action) {
  hooks_.push_back(Hook{operation, nth, std::move(action)});
}

std::vector<size_t> FaultPlatform::WriteSizes(const std::string& path) const {
  std::vector<size_t> sizes;
  for (const Call& call : calls_) {
    // Folded comparison finds writes made under another case of the path. Writes that a fault
    // failed are included, since Record logs before it fails.
    if (call.operation == Operation::kWrite && FoldedEquals(call.path, path)) {
      sizes.push_back(call.size);
    }
  }
  return sizes;
}

std::unique_ptr<Listing> FaultPlatform::DoOpenListing(const std::string& pattern,
                                                      ListingEntry& first, ListingDetail detail) {
  RecordOrThrow(Operation::kOpenListing, pattern);
  std::unique_ptr<Listing> listing = Inner().OpenListing(pattern, first, detail);
  if (!listing) return nullptr;
  return std::make_unique<FaultListing>(*this, std::move(listing), pattern);
}

std::unique_ptr<File> FaultPlatform::DoOpenForReading(const std::string& path) {
  RecordOrThrow(Operation::kOpenForReading, path);
  return Wrapped(Inner().OpenForReading(path), path);
}

std::unique_ptr<File> FaultPlatform::DoOpenExistingForWriting(const std::string& path) {
  RecordOrThrow(Operation::kOpenExistingForWriting, path);
  return Wrapped(Inner().OpenExistingForWriting(path), path);
}

std::unique_ptr<File> FaultPlatform::DoCreateNewForWriting(const std::string& path) {
  RecordOrThrow(Operation::kCreateNewForWriting, path);
  return Wrapped(Inner().CreateNewForWriting(path), path);
}

std::unique_ptr<File> FaultPlatform::DoCreateNewInOwnFolder(const std::string& path) {
  RecordOrThrow(Operation::kCreateNewForWriting, path);
  return Wrapped(Inner().CreateNewInOwnFolder(path), path);
}

bool FaultPlatform::DoCreateFolder(const std::string& path) {
  if (const int32_t error = Record(Operation::kMakeFolder, path)) throw EInOutError(error);
  return Inner().CreateFolder(path);
}

bool FaultPlatform::DoSetArchiveAttribute(const std::string& path) {
  // A fault turns into false here and its number is dropped, while EInterrupted still passes out
  // of Record. The && keeps a failed call from the inner platform.
  return Record(Operation::kSetArchiveAttribute, path) == 0 && Inner().SetArchiveAttribute(path);
}

bool FaultPlatform::DoRenameFile(const std::string& from, const std::string& to) {
  return Record(Operation::kRenameFile, from) == 0 && Inner().RenameFile(from, to);
}

bool FaultPlatform::DoRenameFolder(const std::string& from, const std::string& to) {
  return Record(Operation::kRenameFolder, from) == 0 && Inner().RenameFolder(from, to);
}

bool FaultPlatform::DoRemoveFile(const std::string& path) {
  return Record(Operation::kRemoveFile, path) == 0 && Inner().RemoveFile(path);
}

bool FaultPlatform::DoRemoveFolder(const std::string& path) {
  return Record(Operation::kRemoveFolder, path) == 0 && Inner().RemoveFolder(path);
}

RunLock FaultPlatform::LockWorkingFolder(const std::string& lock_file) {
  RecordOrThrow(Operation::kLockWorkingFolder, "");
  if (lock_held_elsewhere_) return RunLock::kHeldElsewhere;
  if (locks_unavailable_) return RunLock::kUnavailable;
  const RunLock lock = Inner().LockWorkingFolder(lock_file);
  lock_taken_ = lock == RunLock::kTaken;
  return lock;
}

RunLock FaultPlatform::DoLockFile(const std::string& path) {
  RecordOrThrow(Operation::kLockFile, path);
  if (file_locks_held_elsewhere_) return RunLock::kHeldElsewhere;
  return Inner().LockFile(path);
}

void FaultPlatform::CheckInterruption() {
  // Raised once per platform, so code that runs after the interruption is not stopped again.
  if (!interruption_noted_ || interruption_raised_) return;
  interruption_raised_ = true;
  throw EInterrupted();
}

int FaultPlatform::EndInterrupted() {
  ended_interrupted_ = true;
  return kInterruptedStatus;
}

std::vector<std::string> CallsBesidesListingAndReading(const FaultPlatform& platform) {
  std::vector<std::string> others;
  for (const Call& call : platform.Calls()) {
    switch (call.operation) {
      case Operation::kOpenListing:
      case Operation::kListingNext:
      case Operation::kOpenForReading:
      case Operation::kRead:
      case Operation::kRewind:
      case Operation::kClose:
        break;
      default:
        others.push_back(OperationName(call.operation));
    }
  }
  return others;
}

}  // namespace sidstar
