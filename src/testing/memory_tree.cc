/*
 * Keeps folders and files as a tree of nodes in memory and answers platform calls from it. Paths
 * go through Find, which walks from root_ and reports a bad path, a free name or an existing node;
 * the Do methods turn that into an error, null or false, or change the parent's children. Nodes
 * are shared: an open MemoryFile holds its node, so removing or renaming the entry leaves the
 * handle usable. A listing works on a copy of the entries taken when it is opened.
 */
#include "testing/memory_tree.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/errors.h"
#include "platform/path_rules.h"

namespace sidstar {

// One file or folder. `content` matters for files, `children` and `listing_only` for folders;
// entries in `listing_only` show up in listings but are never found by a path.
struct MemoryTree::Node {
  bool folder = false;
  std::string content;
  std::optional<uint32_t> listed_attributes;
  std::vector<std::pair<std::string, std::shared_ptr<Node>>> children;
  std::vector<ListingEntry> listing_only;

  uint32_t Attributes() const {
    // An override from SetListedAttributes changes how the node is reported, not what it is:
    // `folder` still decides whether it can be opened or entered.
    if (listed_attributes) return *listed_attributes;
    return folder ? kAttributeDirectory : kAttributeArchive;
  }

  // Exact name first, else the first case-insensitive match in listing order.
  std::pair<std::string, std::shared_ptr<Node>>* Child(std::string_view name) {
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

  // Compares exactly, so callers pass the stored spelling from Lookup::name, not the one they were
  // given.
  void Remove(const std::string& stored) {
    std::erase_if(children, [&](const auto& child) { return child.first == stored; });
  }
};

// Tells three cases apart: `error` set and nothing else filled; no error and a parent but no node,
// where `name` is free to be created in `parent`; and `node` set, the entry found.
struct MemoryTree::Lookup {
  int32_t error = 0;  // kErrorPathNotFound: a bad component or a missing folder on the way
  Node* parent = nullptr;
  std::string name;  // the stored name when found, else as given
  std::shared_ptr<Node> node;
};

// Works on the node's content in place with a position of its own, so two handles on one file see
// each other's changes.
class MemoryFile : public File {
 public:
  explicit MemoryFile(std::shared_ptr<MemoryTree::Node> node) : node_(std::move(node)) {}

  size_t Read(char* buffer, size_t size) override {
    const std::string& content = node_->content;
    // With 3 bytes of content and the position at 2, a Read of 10 gets 1. The end is tested first
    // because the subtraction would wrap around for a position past it, which a Truncate through
    // another handle can cause.
    const size_t got = position_ >= content.size() ? 0 : std::min(size, content.size() - position_);
    std::memcpy(buffer, content.data() + position_, got);
    position_ += got;
    return got;
  }

  void Write(const char* data, size_t size) override {
    std::string& content = node_->content;
    // Growing first keeps position_ within the string, as replace would throw std::out_of_range
    // beyond its end; a gap is filled with zero bytes. With 6 bytes, position 4 and size 5, the
    // content grows to 9 and bytes 4 to 8 are replaced.
    if (content.size() < position_ + size) content.resize(position_ + size);
    content.replace(position_, size, data, size);
    position_ += size;
  }

  uint64_t SeekToEnd() override {
    position_ = node_->content.size();
    return position_;
  }

  void Truncate(uint64_t length) override {
    node_->content.resize(length);
    position_ = length;
  }

  void Rewind() override { position_ = 0; }
  void Close() override {}

 private:
  std::shared_ptr<MemoryTree::Node> node_;
  size_t position_ = 0;
};

class MemoryListing : public Listing {
 public:
  explicit MemoryListing(std::vector<ListingEntry> entries) : entries_(std::move(entries)) {}

  bool Next(ListingEntry& entry) override {
    if (next_ >= entries_.size()) return false;
    entry = entries_[next_++];
    return true;
  }

 private:
  std::vector<ListingEntry> entries_;
  size_t next_ = 0;
};

MemoryTree::MemoryTree() : root_(std::make_unique<Node>()) { root_->folder = true; }
MemoryTree::~MemoryTree() = default;

MemoryTree::Lookup MemoryTree::Find(const std::string& path) const {
  Lookup lookup;
  const std::vector<std::string_view> parts = SplitPath(path);
  Node* folder = root_.get();
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!IsNameableComponent(parts[i])) return Lookup{kErrorPathNotFound, nullptr, {}, nullptr};
    auto* child = folder->Child(parts[i]);
    // Only the last component may be missing without an error. For a\b\c, a missing c gives parent
    // b and no node, while a missing b, or a b that is a file, gives kErrorPathNotFound.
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
  return lookup;
}

MemoryTree::Node* MemoryTree::Ensure(const std::string& path, bool folder) {
  Node* current = root_.get();
  const std::vector<std::string_view> parts = SplitPath(path);
  for (size_t i = 0; i < parts.size(); ++i) {
    auto* child = current->Child(parts[i]);
    if (child == nullptr) {
      current->children.emplace_back(std::string(parts[i]), std::make_shared<Node>());
      child = &current->children.back();
      // Components before the last become folders whatever `folder` says: adding the file a\b to
      // an empty tree makes folder a and file b. Nodes already there keep their kind.
      child->second->folder = folder || i + 1 < parts.size();
    }
    current = child->second.get();
  }
  return current;
}

void MemoryTree::AddFile(const std::string& path, const std::string& content) {
  Ensure(path, false)->content = content;
}

void MemoryTree::AddFolder(const std::string& path) { Ensure(path, true); }

void MemoryTree::SetListedAttributes(const std::string& path, uint32_t attributes) {
  Lookup lookup = Find(path);
  if (lookup.node) lookup.node->listed_attributes = attributes;
}

void MemoryTree::AddListingOnlyEntry(const std::string& folder, const std::string& name,
                                     uint32_t attributes) {
  Ensure(folder, true)->listing_only.push_back({name, attributes});
}

std::optional<std::string> MemoryTree::FileContent(const std::string& path) const {
  Lookup lookup = Find(path);
  if (!lookup.node || lookup.node->folder) return std::nullopt;
  return lookup.node->content;
}

bool MemoryTree::Exists(const std::string& path) const { return Find(path).node != nullptr; }

std::vector<std::string> MemoryTree::Tree() const {
  std::vector<std::string> paths;
  std::function<void(const Node&, const std::string&)> walk = [&](const Node& node,
                                                                  const std::string& prefix) {
    std::vector<const std::pair<std::string, std::shared_ptr<Node>>*> sorted;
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

std::unique_ptr<Listing> MemoryTree::DoOpenListing(const std::string& pattern, ListingEntry& first,
                                                   ListingDetail detail) {
  std::string_view folder_path, name_pattern;
  SplitLastComponent(pattern, folder_path, name_pattern);
  Node* folder = root_.get();
  if (!folder_path.empty()) {
    Lookup lookup = Find(std::string(folder_path));
    // A missing folder looks the same as a pattern without matches: null, with `first` untouched.
    if (!lookup.node || !lookup.node->folder) return nullptr;
    folder = lookup.node.get();
  }
  std::vector<ListingEntry> entries;
  for (const auto& [name, node] : folder->children) {
    if (MatchesPattern(name_pattern, name)) entries.push_back({name, node->Attributes()});
  }
  for (const ListingEntry& entry : folder->listing_only) {
    const bool shown =
        detail == ListingDetail::kEveryName || entry.name.find('\\') == std::string::npos;
    if (shown && MatchesPattern(name_pattern, entry.name)) entries.push_back(entry);
  }
  std::sort(entries.begin(), entries.end(), [](const ListingEntry& a, const ListingEntry& b) {
    return ListingOrderLess(a.name, b.name);
  });
  if (entries.empty()) return nullptr;
  // The first match goes out through `first` and must leave the vector, or Next would return it
  // again. A single match gives a listing whose first Next is false.
  first = entries.front();
  entries.erase(entries.begin());
  return std::make_unique<MemoryListing>(std::move(entries));
}

std::unique_ptr<File> MemoryTree::DoOpenForReading(const std::string& path) {
  Lookup lookup = Find(path);
  if (lookup.error != 0) throw EInOutError(lookup.error);
  if (!lookup.node) throw EInOutError(kErrorFileNotFound);
  if (lookup.node->folder) throw EInOutError(kErrorAccessDenied);
  return std::make_unique<MemoryFile>(lookup.node);
}

std::unique_ptr<File> MemoryTree::DoOpenExistingForWriting(const std::string& path) {
  Lookup lookup = Find(path);
  if (lookup.error != 0) throw EInOutError(lookup.error);
  if (!lookup.node) throw EInOutError(kErrorFileNotFound);
  if (lookup.node->folder) throw EInOutError(kErrorAccessDenied);
  return std::make_unique<MemoryFile>(lookup.node);
}

std::unique_ptr<File> MemoryTree::DoCreateNewForWriting(const std::string& path) {
  Lookup lookup = Find(path);
  if (lookup.error != 0) throw EInOutError(lookup.error);
  // Null means the name is taken, by a file or by a folder; what is there stays untouched.
  if (lookup.node) return nullptr;
  auto node = std::make_shared<Node>();
  lookup.parent->children.emplace_back(lookup.name, node);
  return std::make_unique<MemoryFile>(node);
}

RunLock MemoryTree::DoLockFile(const std::string& path) {
  Lookup lookup = Find(path);
  if (lookup.error != 0) throw EInOutError(lookup.error);
  if (!lookup.node) {
    lookup.parent->children.emplace_back(lookup.name, std::make_shared<Node>());
  } else if ((lookup.node->Attributes() & (kAttributeDirectory | kAttributeReparsePoint)) != 0) {
    throw EInOutError(kErrorAccessDenied);  // a folder or a link, as the backends refuse
  }
  // No lock is recorded, so locking the same path again succeeds too; FaultPlatform has the switch
  // that makes it look held elsewhere.
  return RunLock::kTaken;
}

bool MemoryTree::DoCreateFolder(const std::string& path) {
  Lookup lookup = Find(path);
  if (lookup.error != 0) throw EInOutError(lookup.error);
  if (lookup.node) return false;
  auto node = std::make_shared<Node>();
  node->folder = true;
  lookup.parent->children.emplace_back(lookup.name, node);
  return true;
}

bool MemoryTree::DoSetArchiveAttribute(const std::string& path) {
  Lookup lookup = Find(path);
  if (!lookup.node) return false;
  // Like the POSIX backend: write permission comes back, a link stays a link.
  const uint32_t attributes = lookup.node->Attributes();
  if ((attributes & kAttributeReparsePoint) == 0) lookup.node->listed_attributes.reset();
  return true;
}

bool MemoryTree::DoRenameFile(const std::string& from, const std::string& to) {
  Lookup source = Find(from);
  Lookup target = Find(to);
  // A target in a missing folder has a null parent, which differs from the source's, so the last
  // test refuses that as well as a move to another folder.
  if (!source.node || source.node->folder || target.parent != source.parent) return false;
  if (target.node && target.node->folder) return false;
  std::shared_ptr<Node> node = source.node;
  // The old entries go by their stored names before the node is added again, so a replaced target
  // leaves no duplicate. The node itself moves, keeping its content, attributes and open handles.
  source.parent->Remove(source.name);
  if (target.node) target.parent->Remove(target.name);
  target.parent->children.emplace_back(target.name, std::move(node));
  return true;
}

bool MemoryTree::DoRenameFolder(const std::string& from, const std::string& to) {
  Lookup source = Find(from);
  Lookup target = Find(to);
  const bool link = (source.node && (source.node->Attributes() & kAttributeReparsePoint) != 0);
  // Unlike in a file rename, an existing target is refused rather than replaced.
  if (!source.node || !source.node->folder || link || target.node || !target.parent ||
      target.parent != source.parent) {
    return false;
  }
  std::shared_ptr<Node> node = source.node;
  source.parent->Remove(source.name);
  target.parent->children.emplace_back(target.name, std::move(node));
  return true;
}

bool MemoryTree::DoRemoveFile(const std::string& path) {
  Lookup lookup = Find(path);
  if (!lookup.node || lookup.node->folder) return false;
  lookup.parent->Remove(lookup.name);
  return true;
}

bool MemoryTree::DoRemoveFolder(const std::string& path) {
  Lookup lookup = Find(path);
  // Only `children` block the removal; listing-only entries go with the folder.
  if (!lookup.node || !lookup.node->folder || !lookup.node->children.empty()) return false;
  lookup.parent->Remove(lookup.name);
  return true;
}

void MemoryTree::ReplaceFile(const std::string& path, const std::string& content) {
  Lookup lookup = Find(path);
  if (!lookup.node || lookup.node->folder) return;
  // A new node takes the old one's place, so handles already open go on with the old content,
  // whereas AddFile changes it under them. Listed attributes go with the old node, and the name
  // takes the spelling in `path`.
  lookup.parent->Remove(lookup.name);
  Ensure(path, false)->content = content;
}

}  // namespace sidstar
