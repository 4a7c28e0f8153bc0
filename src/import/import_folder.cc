#include "import/import_folder.h"

#include <algorithm>
#include <memory>

#include "platform/entry_kind.h"
#include "platform/errors.h"
#include "platform/path_rules.h"

namespace sidstar {
namespace {

constexpr std::string_view kKinds[] = {"sid", "star"};
constexpr int kOtherNames = 20;

// The longest start of `text` of at most `size` bytes that ends where a
// character ends, whatever the encoding of names: after an ASCII byte,
// which in UTF-8 is a character of its own and in the double-byte code
// pages of Windows never the first of two.
std::string_view StartEndingAtCharacter(std::string_view text, size_t size) {
  size = std::min(size, text.size());
  while (size > 0 && static_cast<unsigned char>(text[size - 1]) >= 0x80) --size;
  return text.substr(0, size);
}

// The longest name the file systems of the backends take: 255 bytes on
// Linux, 255 UTF-16 units on Windows, which take no fewer bytes.
constexpr size_t kLongestName = 255;

// The temporary name of the `n`th try, "." + dir + ".importing" and "-n"
// after the first. Where that is longer than a name may be, or with
// `shorter`, dir is cut in it so that the whole is no longer than dir, and
// fits wherever dir fits.
std::string TemporaryName(const std::string& dir, int n, bool shorter) {
  std::string suffix(".importing");
  if (n > 1) suffix.append("-").append(std::to_string(n));
  std::string_view kept = dir;
  if (shorter || 1 + dir.size() + suffix.size() > kLongestName) {
    const size_t room = dir.size() > suffix.size() ? dir.size() - suffix.size() - 1 : 0;
    kept = StartEndingAtCharacter(dir, room);
  }
  return std::string(".").append(kept).append(suffix);
}

// Makes the first free temporary name of `dir` and returns it, the shorter
// ones from the first that the file system finds too long (its names may be
// shorter than kLongestName). Raises what the system said of it.
std::string MakeTemporaryFolder(Platform& platform, const std::string& dir) {
  bool shorter = false;
  for (int n = 1;;) {
    const std::string name = TemporaryName(dir, n, shorter);
    bool made;
    try {
      made = platform.CreateFolder(name);
    } catch (const EInOutError& error) {
      if (shorter || error.Cause() != kErrorFilenameTooLong) throw;
      shorter = true;
      continue;
    }
    if (made) return name;
    if (n++ == kOtherNames) throw EInOutError(kErrorAccessDenied);
  }
}

}  // namespace

std::string ImportFolderRefusal(Platform& platform, const std::string& dir) {
  if (dir.empty() || dir == "." || dir == ".." || dir.find_first_of("\\/*?") != std::string::npos) {
    return "is no name of a new folder; give the name of a folder to make";
  }
  try {
    switch (KindOfEntry(platform, dir)) {
      case EntryKind::kLink:
        return "is a link; give the name of a folder to make";
      case EntryKind::kFolder:
      case EntryKind::kOther:
        return "exists already; the import makes a new folder and writes nothing into an old "
               "one";
      case EntryKind::kMissing:
        return "";
    }
  } catch (const EInOutError& error) {
    return "cannot be looked at (" + ErrorInWords(error) + ")";
  }
  return "";
}

ImportFolder::ImportFolder(Platform& platform, std::string dir)
    : platform_(platform), dir_(std::move(dir)) {
  temporary_ = MakeTemporaryFolder(platform_, dir_);
  try {
    for (const std::string_view kind : kKinds) {
      if (!platform_.CreateFolder(InsideFolder(temporary_, kind))) {
        throw EInOutError(kErrorAccessDenied);
      }
    }
  } catch (...) {
    Abandon();
    throw;
  }
}

ImportFolder::~ImportFolder() {
  if (done_) return;
  try {
    Abandon();
  } catch (...) {  // NOLINT: a destructor says nothing
  }
}

void ImportFolder::Write(std::string_view kind, const std::string& name, std::string_view text) {
  const std::string path = InsideFolder(InsideFolder(temporary_, kind), name);
  // The folder is this import's own, and the import gives no key twice.
  std::unique_ptr<File> file = platform_.CreateNewInOwnFolder(path);
  if (!file) throw EInOutError(kErrorAlreadyExists);
  written_.push_back(path);
  file->Write(text.data(), text.size());
  file->Close();
}

void ImportFolder::Finish() {
  if (platform_.RenameFolder(temporary_, dir_)) {
    done_ = true;
    return;
  }
  const std::string why = KindOfEntry(platform_, dir_) != EntryKind::kMissing
                              ? "something of that name was made meanwhile"
                              : "the folder could not be renamed";
  throw Exception(why);
}

bool ImportFolder::Abandon() {
  bool interrupted = false;
  bool clean = true;
  // The interruption is raised by one call only, before it acts: that call
  // is made again.
  const auto remove = [&](auto action) {
    bool removed;
    try {
      removed = action();
    } catch (const EInterrupted&) {
      interrupted = true;
      removed = action();
    }
    clean = removed && clean;
  };
  for (const std::string& path : written_) remove([&] { return platform_.RemoveFile(path); });
  for (const std::string_view kind : kKinds) {
    remove([&] { return platform_.RemoveFolder(InsideFolder(temporary_, kind)); });
  }
  remove([&] { return platform_.RemoveFolder(temporary_); });
  written_.clear();
  done_ = true;
  if (interrupted) throw EInterrupted();
  return clean;
}

}  // namespace sidstar
