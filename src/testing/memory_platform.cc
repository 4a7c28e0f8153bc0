/*
 * Keeps a whole file system as a tree of nodes in memory, with names matched regardless of case. A
 * platform call first goes through Record, which logs it and may run hooks, interrupt or fail it,
 * and then resolves its path with Find and acts on the node. The set-up and inspection methods
 * skip Record, so tests can build and read the tree without moving the call numbers. Open files
 * and listings report back to the same log, so the platform must outlive them.
 */
#include "testing/memory_platform.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/errors.h"
#include "platform/path_rules.h"

namespace sidstar {

// One file or folder, which does not know its own name: the parent holds that. Nodes are shared,
// so an open file keeps its content alive after the entry is removed, renamed or replaced.
struct MemoryPlatform::Node {
  bool folder = false;
  std::string content;
  // When set, this stands in for the attributes derived from the node's kind; it does not change
  // whether the node acts as a folder.
  std::optional<uint32_t> listed_attributes;
  // Kept in the order of creation; listings and Tree sort their own copies.
  std::vector<std::pair<std::string, std::shared_ptr<Node>>> children;
  // Entries that show up in listings but that Find does not see, so opening one fails as a missing
  // file.
  std::vector<ListingEntry> listing_only;

  uint32_t Attributes() const {
    if (listed_attributes) return *listed_attributes;
    return folder ? kAttributeDirectory : kAttributeArchive;
  }

  // Exact name first, else the first case-insensitive match in listing order.
  std::pair<std::string, std::shared_ptr<Node>>* Child(std::string_view name) {
    // The result does not depend on the order of creation: with "abc" and "ABC" stored, asking for
    // "Abc" gives whichever of the two sorts first. The pointer goes into children and is good
    // only until an entry is added or removed.
    std::pair<std::string, std::shared_ptr<Node>>* best = nullptr;
    for (auto& child : children) {
      if (child.first == name) return &child;
      if (FoldedEquals(child.first, name) &&
          (best == nullptr || ListingOrderLess(child.first, best->first))) {
        best = &child;
      }
    }
    return best;
  }

  void Remove(const std::string& stored) {
    // Compares exactly, so a sibling that differs only in case survives. Callers must therefore
    // pass the stored spelling, which Find puts in Lookup::name.
    std::erase_if(children, [&](const auto& child) { return child.first == stored; });
  }
};

// What a path leads to. With an error nothing else is set; with a parent but no node the last name
// is free and can be created there; with a node the entry exists. The parent is a plain pointer
// into the tree and is meant for use at once, before the tree changes.
struct MemoryPlatform::Lookup {
  int32_t error = 0;  // kErrorPathNotFound: a bad component or a missing folder on the way
  Node* parent = nullptr;
  std::string name;  // the stored name when found, else as given
  std::shared_ptr<Node> node;
};

const char* OperationName(Operation operation) {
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
  };
  return kNames[static_cast<int>(operation)];
}

class MemoryFile : public File {
 public:
  MemoryFile(MemoryPlatform& platform, std::shared_ptr<MemoryPlatform::Node> node, std::string path)
      : platform_(platform), node_(std::move(node)), path_(std::move(path)) {
    ++platform_.open_handles_;
  }
  ~MemoryFile() override {
    if (open_) --platform_.open_handles_;
  }

  size_t Read(char* buffer, size_t size) override {
    Check(Operation::kRead, size);
    const std::string& content = node_->content;
    // Gives what is left when less than asked for: at position 8 of 10 bytes, a request for 4 gets
    // 2. At or past the end it gives 0, which can also happen when another handle has cut the
    // file.
    const size_t got = position_ >= content.size() ? 0 : std::min(size, content.size() - position_);
    std::memcpy(buffer, content.data() + position_, got);
    position_ += got;
    return got;
  }

  void Write(const char* data, size_t size) override {
    Check(Operation::kWrite, size);
    std::string& content = node_->content;
    // Grows the file first so that the range being replaced exists: 3 bytes written at position 4
    // of a 5-byte file make it 7 bytes long. A write inside the file keeps its length, and a gap
    // before the position is filled with zero bytes.
    if (content.size() < position_ + size) content.resize(position_ + size);
    content.replace(position_, size, data, size);
    position_ += size;
  }

  uint64_t SeekToEnd() override {
    Check(Operation::kSeekToEnd);
    position_ = node_->content.size();
    return position_;
  }

  void Truncate(uint64_t length) override {
    Check(Operation::kTruncate);
    // A length beyond the end extends the file with zero bytes. The position moves to the new end,
    // so the next write appends there.
    node_->content.resize(length);
    position_ = length;
  }

  void Rewind() override {
    Check(Operation::kRewind);
    position_ = 0;
  }

  void Close() override {
    // Does not use Check, which would throw before the handle is counted as released.
    const int32_t error = platform_.Record(Operation::kClose, path_);
    if (open_) --platform_.open_handles_;
    open_ = false;
    if (error != 0) throw EInOutError(error);
  }

 private:
  // Runs before the content or position is touched, so a failed call leaves both unchanged.
  void Check(Operation operation, size_t size = 0) {
    const int32_t error = platform_.Record(operation, path_, size);
    if (error != 0) throw EInOutError(error);
  }

  MemoryPlatform& platform_;
  std::shared_ptr<MemoryPlatform::Node> node_;
  std::string path_;
  size_t position_ = 0;
  bool open_ = true;
};

class MemoryListing : public Listing {
 public:
  MemoryListing(MemoryPlatform& platform, std::string pattern, std::vector<ListingEntry> entries)
      : platform_(platform), pattern_(std::move(pattern)), entries_(std::move(entries)) {}

  bool Next(ListingEntry& entry) override {
    if (int32_t error = platform_.Record(Operation::kListingNext, pattern_)) {
      throw EInOutError(error);
    }
    // The call that finds the end is recorded too. A listing of three entries takes one
    // OpenListing, which hands over the first, and three ListingNext calls: two with entries and
    // one that returns false.
    if (next_ >= entries_.size()) return false;
    entry = entries_[next_++];
    return true;
  }

 private:
  MemoryPlatform& platform_;
  std::string pattern_;
  // A snapshot from the time of opening, so files added or removed during the listing do not
  // affect it.
  std::vector<ListingEntry> entries_;
  size_t next_ = 0;
};

MemoryPlatform::MemoryPlatform() : root_(std::make_unique<Node>()) { root_->folder = true; }
MemoryPlatform::~MemoryPlatform() = default;

namespace {

// The calls that cut a file back or release it: the system backends never
// raise an interruption there, so a run can clean up after one.
bool IsCleanUp(Operation operation) {
  return operation == Operation::kSeekToEnd || operation == Operation::kTruncate ||
         operation == Operation::kClose || operation == Operation::kRewind;
}

}  // namespace

int32_t MemoryPlatform::Record(Operation operation, const std::string& path, size_t size) {
  calls_.push_back(Call{operation, path, size});
  // Taken before the hooks, which may themselves call the platform and add to the log.
  const uint64_t any = calls_.size();
  const uint64_t own = ++per_operation_[operation];
  for (const Hook& hook : hooks_) {
    if (hook.operation == operation && hook.nth == own) hook.action();
  }
  if (catching_interruptions_ && interrupt_before_call_ && any >= *interrupt_before_call_) {
    interruption_noted_ = true;
  }
  // Comes after the hooks and before the faults, so a hook still runs for a call that is then
  // interrupted, and a fault set for that call is not reached.
  if (!IsCleanUp(operation)) CheckInterruption();
  for (const Fault& fault : faults_) {
    uint64_t count = any;
    if (fault.operation) count = *fault.operation == operation ? own : 0;
    if (count == fault.nth || (fault.persistent && count > fault.nth)) return fault.error;
  }
  return 0;
}

MemoryPlatform::Lookup MemoryPlatform::Find(const std::string& path) const {
  Lookup lookup;
  const std::vector<std::string_view> parts = SplitPath(path);
  Node* folder = root_.get();
  for (size_t i = 0; i < parts.size(); ++i) {
    // A component that cannot be a name makes the whole path fail, even in the last place, where a
    // merely missing name would be no error.
    if (!IsNameableComponent(parts[i])) return Lookup{kErrorPathNotFound, nullptr, {}, nullptr};
    auto* child = folder->Child(parts[i]);
    // The last component may be missing: the lookup then carries the folder and the name as given,
    // which is what the creating calls need. For "sid\\ABCD.txt", "sid" must be an existing
    // folder, but "ABCD.txt" need not exist.
    if (i + 1 == parts.size()) {
      lookup.parent = folder;
      lookup.name = child ? child->first : std::string(parts[i]);
      if (child) lookup.node = child->second;
      return lookup;
    }
    if (child == nullptr || !child->second->folder)
      return Lookup{kErrorPathNotFound, nullptr, {}, nullptr};
    folder = child->second.get();
  }
  // Reached only by a path without components; it has no error, no parent and no node.
  return lookup;
}

// Walks the path and creates what is missing. Nodes that exist are kept as they are, so `folder`
// does not change the kind of one already there.
MemoryPlatform::Node* MemoryPlatform::Ensure(const std::string& path, bool folder) {
  Node* current = root_.get();
  const std::vector<std::string_view> parts = SplitPath(path);
  for (size_t i = 0; i < parts.size(); ++i) {
    auto* child = current->Child(parts[i]);
    if (child == nullptr) {
      current->children.emplace_back(std::string(parts[i]), std::make_shared<Node>());
      // Taken after the insertion, which may have moved the other children in memory.
      child = &current->children.back();
      // Everything before the last component must be a folder. For "sid\\ABCD.txt" as a file,
      // "sid" has 1 < 2 and becomes a folder, while "ABCD.txt" has 2 < 2 and stays a file.
      child->second->folder = folder || i + 1 < parts.size();
    }
    current = child->second.get();
  }
  return current;
}

void MemoryPlatform::AddFile(const std::string& path, const std::string& content) {
  // Changes the content of an existing node in place, so handles already open on it see the new
  // bytes; ReplaceFile puts a new node there instead.
  Ensure(path, false)->content = content;
}

void MemoryPlatform::AddFolder(const std::string& path) { Ensure(path, true); }

void MemoryPlatform::SetListedAttributes(const std::string& path, uint32_t attributes) {
  Lookup lookup = Find(path);
  // A path that leads to nothing is ignored.
  if (lookup.node) lookup.node->listed_attributes = attributes;
}

void MemoryPlatform::AddListingOnlyEntry(const std::string& folder, const std::string& name,
                                         uint32_t attributes) {
  Ensure(folder, true)->listing_only.push_back({name, attributes});
}

std::optional<std::string> MemoryPlatform::FileContent(const std::string& path) const {
  Lookup lookup = Find(path);
  // No value means a missing file or a folder; an empty file gives an empty string.
  if (!lookup.node || lookup.node->folder) return std::nullopt;
  return lookup.node->content;
}

bool MemoryPlatform::Exists(const std::string& path) const { return Find(path).node != nullptr; }

std::vector<std::string> MemoryPlatform::Tree() const {
  std::vector<std::string> paths;
  std::function<void(const Node&, const std::string&)> walk = [&](const Node& node,
                                                                  const std::string& prefix) {
    std::vector<const std::pair<std::string, std::shared_ptr<Node>>*> sorted;
    // Sorts pointers rather than the children, so reading the tree leaves it unchanged. Each
    // folder comes just before its content, as in "sid\\" and then "sid\\ABCD.txt".
    for (const auto& child : node.children) sorted.push_back(&child);
    std::sort(sorted.begin(), sorted.end(),
              [](auto* a, auto* b) { return ListingOrderLess(a->first, b->first); });
    for (const auto* child : sorted) {
      const std::string path = prefix + child->first;
      paths.push_back(child->second->folder ? path + "\\" : path);
      if (child->second->folder) walk(*child->second, path + "\\");
    }
  };
  walk(*root_, "");
  return paths;
}

void MemoryPlatform::FailOperation(Operation operation, uint64_t nth, int32_t error,
                                   bool persistent) {
  faults_.push_back(Fault{operation, nth, error, persistent});
}

void MemoryPlatform::FailCall(uint64_t nth, int32_t error, bool persistent) {
  faults_.push_back(Fault{std::nullopt, nth, error, persistent});
}

std::vector<size_t> MemoryPlatform::WriteSizes(const std::string& path) const {
  std::vector<size_t> sizes;
  for (const Call& call : calls_) {
    if (call.operation == Operation::kWrite && FoldedEquals(call.path, path)) {
      sizes.push_back(call.size);
    }
  }
  return sizes;
}

std::unique_ptr<Listing> MemoryPlatform::OpenListing(const std::string& pattern,
                                                     ListingEntry& first, ListingDetail) {
  if (int32_t error = Record(Operation::kOpenListing, pattern)) throw EInOutError(error);
  std::string_view folder_path, name_pattern;
  SplitLastComponent(pattern, folder_path, name_pattern);
  Node* folder = root_.get();
  if (!folder_path.empty()) {
    Lookup lookup = Find(std::string(folder_path));
    // A missing folder gives the same null as a pattern without matches, not an error.
    if (!lookup.node || !lookup.node->folder) return nullptr;
    folder = lookup.node.get();
  }
  std::vector<ListingEntry> entries;
  for (const auto& [name, node] : folder->children) {
    if (MatchesPattern(name_pattern, name)) entries.push_back({name, node->Attributes()});
  }
  for (const ListingEntry& entry : folder->listing_only) {
    if (MatchesPattern(name_pattern, entry.name)) entries.push_back(entry);
  }
  // Sorted after both sources are merged, so the listing-only entries take their place among the
  // real ones.
  std::sort(entries.begin(), entries.end(), [](const ListingEntry& a, const ListingEntry& b) {
    return ListingOrderLess(a.name, b.name);
  });
  if (entries.empty()) return nullptr;
  first = entries.front();
  // The first entry goes out with the open call and must leave the list, or Next would return it
  // again.
  entries.erase(entries.begin());
  return std::make_unique<MemoryListing>(*this, pattern, std::move(entries));
}

std::unique_ptr<File> MemoryPlatform::OpenForReading(const std::string& path) {
  if (int32_t error = Record(Operation::kOpenForReading, path)) throw EInOutError(error);
  Lookup lookup = Find(path);
  // A bad path is reported before a missing file, because both leave the node empty and only the
  // error tells them apart.
  if (lookup.error != 0) throw EInOutError(lookup.error);
  if (!lookup.node) throw EInOutError(kErrorFileNotFound);
  if (lookup.node->folder) throw EInOutError(kErrorAccessDenied);
  return std::make_unique<MemoryFile>(*this, lookup.node, path);
}

std::unique_ptr<File> MemoryPlatform::OpenExistingForWriting(const std::string& path) {
  if (int32_t error = Record(Operation::kOpenExistingForWriting, path)) throw EInOutError(error);
  Lookup lookup = Find(path);
  if (lookup.error != 0) throw EInOutError(lookup.error);
  if (!lookup.node) throw EInOutError(kErrorFileNotFound);
  if (lookup.node->folder) throw EInOutError(kErrorAccessDenied);
  return std::make_unique<MemoryFile>(*this, lookup.node, path);
}

std::unique_ptr<File> MemoryPlatform::CreateNewForWriting(const std::string& path) {
  if (int32_t error = Record(Operation::kCreateNewForWriting, path)) throw EInOutError(error);
  Lookup lookup = Find(path);
  if (lookup.error != 0) throw EInOutError(lookup.error);
  // A name already in use, by a file or a folder, is answered with null and leaves the entry
  // untouched.
  if (lookup.node) return nullptr;
  auto node = std::make_shared<Node>();
  lookup.parent->children.emplace_back(lookup.name, node);
  return std::make_unique<MemoryFile>(*this, node, path);
}

bool MemoryPlatform::MakeFolder(const std::string& path) {
  if (Record(Operation::kMakeFolder, path) != 0) return false;
  Lookup lookup = Find(path);
  // An existing file or folder of that name also gives false, so success means that this call made
  // the folder.
  if (lookup.error != 0 || lookup.node) return false;
  auto node = std::make_shared<Node>();
  node->folder = true;
  lookup.parent->children.emplace_back(lookup.name, node);
  return true;
}

bool MemoryPlatform::SetArchiveAttribute(const std::string& path) {
  if (Record(Operation::kSetArchiveAttribute, path) != 0) return false;
  Lookup lookup = Find(path);
  if (!lookup.node) return false;
  // Like the POSIX backend: write permission comes back, a link stays a link.
  const uint32_t attributes = lookup.node->Attributes();
  // Dropping the override brings back the attributes that follow from the node's kind. The call
  // reports success for a link too, though nothing changes there.
  if ((attributes & kAttributeReparsePoint) == 0) lookup.node->listed_attributes.reset();
  return true;
}

bool MemoryPlatform::RenameFile(const std::string& from, const std::string& to) {
  if (Record(Operation::kRenameFile, from) != 0) return false;
  Lookup source = Find(from);
  Lookup target = Find(to);
  // Renames stay within one folder. This also refuses a target whose path failed, since its parent
  // is null and cannot equal the source's.
  if (!source.node || source.node->folder || target.parent != source.parent) return false;
  if (target.node && target.node->folder) return false;
  std::shared_ptr<Node> node = source.node;
  source.parent->Remove(source.name);
  // A file in the way is replaced, and handles open on it keep the old content. The new entry
  // takes the stored spelling, so renaming onto "b.txt" where "B.txt" exists leaves "B.txt".
  if (target.node) target.parent->Remove(target.name);
  target.parent->children.emplace_back(target.name, std::move(node));
  return true;
}

bool MemoryPlatform::RemoveFile(const std::string& path) {
  if (Record(Operation::kRemoveFile, path) != 0) return false;
  Lookup lookup = Find(path);
  if (!lookup.node || lookup.node->folder) return false;
  lookup.parent->Remove(lookup.name);
  return true;
}

bool MemoryPlatform::RemoveFolder(const std::string& path) {
  if (Record(Operation::kRemoveFolder, path) != 0) return false;
  Lookup lookup = Find(path);
  // The folder must have no children; listing-only entries do not count as such.
  if (!lookup.node || !lookup.node->folder || !lookup.node->children.empty()) return false;
  lookup.parent->Remove(lookup.name);
  return true;
}

void MemoryPlatform::ShowNotice(const std::string& text) { notices_.push_back(text); }

RunLock MemoryPlatform::LockWorkingFolder() {
  if (int32_t error = Record(Operation::kLockWorkingFolder, "")) throw EInOutError(error);
  // Both settings are looked at after the recording, and a lock held elsewhere comes before locks
  // being unavailable.
  if (lock_held_elsewhere_) return RunLock::kHeldElsewhere;
  if (locks_unavailable_) return RunLock::kUnavailable;
  lock_taken_ = true;
  return RunLock::kTaken;
}

void MemoryPlatform::CheckInterruption() {
  // Also callable directly between recorded calls; it does nothing until Record has noted an
  // interruption, and throws no more than once.
  if (!interruption_noted_ || interruption_raised_) return;
  interruption_raised_ = true;
  throw EInterrupted();
}

int MemoryPlatform::EndInterrupted() {
  ended_interrupted_ = true;
  return kInterruptedStatus;
}

void MemoryPlatform::BeforeCall(Operation operation, uint64_t nth, std::function<void()> action) {
  hooks_.push_back(Hook{operation, nth, std::move(action)});
}

void MemoryPlatform::ReplaceFile(const std::string& path, const std::string& content) {
  Lookup lookup = Find(path);
  if (!lookup.node || lookup.node->folder) return;
  // Removing the entry first makes Ensure build a new node, so a handle opened earlier goes on
  // reading the old content, as after a replacement by another program.
  lookup.parent->Remove(lookup.name);
  Ensure(path, false)->content = content;
}

std::vector<std::string> CallsBesidesListingAndReading(const MemoryPlatform& platform) {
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
      // Names are collected in call order, once for each call, and failed calls are included
      // because they were logged too.
      default:
        others.push_back(OperationName(call.operation));
    }
  }
  return others;
}

}  // namespace sidstar
