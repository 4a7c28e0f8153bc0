// A platform that hands every call to another one: the base of test
// platforms that change one thing about a backend and pass the rest through.
#ifndef SIDSTAR_TESTING_FORWARDING_PLATFORM_H_
#define SIDSTAR_TESTING_FORWARDING_PLATFORM_H_

#include <memory>
#include <string>

#include "platform/platform.h"

namespace sidstar {

// A subclass overrides the calls it wants to change and reaches the backend through Inner(). A
// call that Platform gains with a default body needs an override here as well, or the default
// would answer in place of the backend.
class ForwardingPlatform : public Platform {
 public:
  // Takes ownership; `inner` must not be null, since the calls below dereference it unchecked.
  explicit ForwardingPlatform(std::unique_ptr<Platform> inner) : inner_(std::move(inner)) {}

  void ShowNotice(const std::string& text) override { inner_->ShowNotice(text); }
  std::string NameKey(const std::string& name) override { return inner_->NameKey(name); }
  std::string NameInUtf8(const std::string& name) override { return inner_->NameInUtf8(name); }
  std::string TextInUtf8(std::string_view bytes) override { return inner_->TextInUtf8(bytes); }
  RunLock LockWorkingFolder(const std::string& lock_file) override {
    return inner_->LockWorkingFolder(lock_file);
  }
  void CatchInterruptions() override { inner_->CatchInterruptions(); }
  // An interruption that the inner platform has noted is raised from here; FaultPlatform overrides
  // this to raise its own instead.
  void CheckInterruption() override { inner_->CheckInterruption(); }
  int EndInterrupted() override { return inner_->EndInterrupted(); }

 protected:
  // Each call goes to the other platform's public call, which acts on an
  // interruption as that platform does: none is acted on here.
  std::unique_ptr<Listing> DoOpenListing(const std::string& pattern, ListingEntry& first,
                                         ListingDetail detail) override {
    // The inner platform gets `first` to fill, and its result goes back as it is, null included.
    return inner_->OpenListing(pattern, first, detail);
  }
  std::unique_ptr<File> DoOpenForReading(const std::string& path) override {
    return inner_->OpenForReading(path);
  }
  std::unique_ptr<File> DoOpenExistingForWriting(const std::string& path) override {
    return inner_->OpenExistingForWriting(path);
  }
  std::unique_ptr<File> DoCreateNewForWriting(const std::string& path) override {
    return inner_->CreateNewForWriting(path);
  }
  std::unique_ptr<File> DoCreateNewInOwnFolder(const std::string& path) override {
    return inner_->CreateNewInOwnFolder(path);
  }
  bool DoCreateFolder(const std::string& path) override { return inner_->CreateFolder(path); }
  bool DoSetArchiveAttribute(const std::string& path) override {
    return inner_->SetArchiveAttribute(path);
  }
  bool DoRemoveFile(const std::string& path) override { return inner_->RemoveFile(path); }
  bool DoRemoveFolder(const std::string& path) override { return inner_->RemoveFolder(path); }
  bool DoRenameFile(const std::string& from, const std::string& to) override {
    return inner_->RenameFile(from, to);
  }
  bool DoRenameFolder(const std::string& from, const std::string& to) override {
    return inner_->RenameFolder(from, to);
  }
  RunLock DoLockFile(const std::string& path) override { return inner_->LockFile(path); }

  // For subclasses that do something around a call. The reference holds for the life of this
  // object, as inner_ is never replaced; MemoryPlatform keeps one to its tree.
  Platform& Inner() { return *inner_; }

 private:
  // Destroyed after a subclass's own members, so these may still refer to the platform while they
  // go.
  std::unique_ptr<Platform> inner_;
};

}  // namespace sidstar

#endif  // SIDSTAR_TESTING_FORWARDING_PLATFORM_H_
