#include "report/report_folder.h"

#include <charconv>
#include <memory>

#include "platform/entry_kind.h"
#include "platform/errors.h"
#include "platform/path_rules.h"
#include "text/percent.h"

namespace sidstar {
namespace {

constexpr std::string_view kMarkerHead = "A review site written by sidstar --report.\n";
// Before this line, a marker listed nothing; what follows it is the list,
// each name percent-encoded as a link is, so any byte fits on one line.
constexpr std::string_view kListHead = "Files it wrote, one a line (%XX: a byte of the name):\n";

bool IsOwnFile(std::string_view name, std::string_view own) {
  return name.size() == own.size() && Folded(name) == Folded(own);
}

// Whether `name` is one a marker may list: one entry's name in the folder
// itself, neither the marker nor the lock. A marker is a file anybody can
// edit, and what it lists is removed.
bool IsListableName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("\\/:") == std::string_view::npos && !IsOwnFile(name, kReportMarker) &&
         !IsOwnFile(name, kReportLock);
}

// Empty, marked, or neither: a listing that raises counts as neither.
enum class Contents { kEmptyOrMissing, kMarked, kForeign };

// With `entries`, what the folder holds goes there too.
Contents LookInside(Platform& platform, const std::string& dir,
                    std::vector<ListingEntry>* entries = nullptr) {
  ListingEntry entry;
  std::unique_ptr<Listing> listing;
  try {
    listing = platform.OpenListing(InsideFolder(dir, "*"), entry, ListingDetail::kAttributes);
    if (!listing) return Contents::kEmptyOrMissing;
    bool marked = false;
    bool others = false;
    do {
      const bool plain_file =
          (entry.attributes & (kAttributeDirectory | kAttributeReparsePoint)) == 0;
      if (entry.name == "." || entry.name == "..") continue;
      if (entries != nullptr) entries->push_back(entry);
      if (entry.name == kReportMarker && plain_file) {
        marked = true;
      } else if (!(entry.name == kReportLock && plain_file)) {
        // The lock alone is what a report cut short before its marker left.
        others = true;
      }
    } while (listing->Next(entry));
    if (marked) return Contents::kMarked;
    return others ? Contents::kForeign : Contents::kEmptyOrMissing;
  } catch (const EInOutError&) {
    return Contents::kForeign;
  }
}

// The names a page may be written into beside its place: ".NAME.part", then
// ".NAME.2.part" up to this number.
constexpr int kPartNames = 20;

std::string ReadWhole(Platform& platform, const std::string& path) {
  std::unique_ptr<File> file = platform.OpenForReading(path);
  std::string content;
  char buffer[4096];
  while (const size_t got = file->Read(buffer, sizeof buffer)) content.append(buffer, got);
  file->Close();
  return content;
}

EarlierReport ReadMarker(Platform& platform, const std::string& dir) {
  const std::string content = ReadWhole(platform, InsideFolder(dir, kReportMarker));
  EarlierReport earlier;
  const size_t list = content.find(kListHead);
  if (!content.starts_with(kMarkerHead) || list != kMarkerHead.size()) return earlier;
  earlier.listed = true;
  size_t start = list + kListHead.size();
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string name = PercentDecoded(std::string_view(content).substr(start, end - start));
    if (IsListableName(name)) earlier.names.push_back(std::move(name));
    start = end + 1;
  }
  return earlier;
}

std::string MarkerText(const std::vector<std::string>& names) {
  std::string text(kMarkerHead);
  text += kListHead;
  for (const std::string& name : names) text.append(PercentEncoded(name)).push_back('\n');
  return text;
}

// Makes the marker of a new report folder: made new, so a file or link of
// that name, or a path that is no folder, ends here before anything is
// written.
std::string MakeMarker(Platform& platform, const std::string& dir) {
  std::unique_ptr<File> marker = platform.CreateNewForWriting(InsideFolder(dir, kReportMarker));
  if (!marker) return "cannot be made a report folder (its marker exists as something else)";
  const std::string text = MarkerText({});
  marker->Write(text.data(), text.size());
  marker->Close();
  return "";
}

std::string ForeignRefusal() {
  return "holds files that no report wrote (no " + std::string(kReportMarker) +
         " in it); give an empty or new folder";
}

// Why `dir` cannot take a report, judged from its name and what it is.
std::string RefusalBeforeLock(Platform& platform, const std::string& dir) {
  std::string_view folder, name;
  SplitLastComponent(dir, folder, name);
  if (folder.empty() && (name.empty() || name == ".")) {
    return "is the working directory; give a folder of its own for the site";
  }
  if (name.empty() || name == "." || name == "..") {
    return "does not end in a folder's own name; give the folder's name itself";
  }
  switch (KindOfEntry(platform, dir)) {
    case EntryKind::kLink:
      return "is a link; give the folder itself";
    case EntryKind::kOther:
      return "is a file, not a folder";
    case EntryKind::kMissing:
    case EntryKind::kFolder:
      break;
  }
  return LookInside(platform, dir) == Contents::kForeign ? ForeignRefusal() : "";
}

// The file beside `name` to write it into, its path in `temporary`.
std::unique_ptr<File> CreateBeside(Platform& platform, const std::string& dir,
                                   std::string_view name, bool remnant_is_ours,
                                   std::string& temporary) {
  for (int n = 1; n <= kPartNames; ++n) {
    std::string part_name = ".";
    part_name.append(name);
    if (n > 1) part_name.append(".").append(std::to_string(n));
    temporary = InsideFolder(dir, part_name.append(".part"));
    if (std::unique_ptr<File> file = platform.CreateNewForWriting(temporary)) return file;
    if (n == 1 && remnant_is_ours && platform.RemoveFile(temporary)) {
      if (std::unique_ptr<File> file = platform.CreateNewForWriting(temporary)) return file;
    }
  }
  throw EInOutError(kErrorAlreadyExists);
}

}  // namespace

std::vector<std::string> RemnantOwners(std::string_view name) {
  constexpr std::string_view kPart = ".part";
  if (name.size() <= 1 + kPart.size() || !name.starts_with('.') || !name.ends_with(kPart)) {
    return {};
  }
  const std::string_view inner = name.substr(1, name.size() - 1 - kPart.size());
  std::vector<std::string> owners{std::string(inner)};
  // ".NAME.N.part", N from 2 to CreateBeside's last.
  const size_t dot = inner.rfind('.');
  if (dot != std::string_view::npos && dot > 0) {
    const std::string_view digits = inner.substr(dot + 1);
    int n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (error == std::errc() && end == digits.data() + digits.size() && digits[0] != '0' &&
        n >= 2 && n <= kPartNames) {
      owners.emplace_back(inner.substr(0, dot));
    }
  }
  return owners;
}

bool RemoveListedFile(Platform& platform, const std::string& dir, const std::string& name) {
  const std::string path = InsideFolder(dir, name);
  if (platform.RemoveFile(path)) return true;
  try {
    const EntryKind kind = KindOfEntry(platform, path);
    return kind == EntryKind::kMissing || kind == EntryKind::kFolder;
  } catch (const EInOutError&) {
    return false;
  }
}

PreparedFolder PrepareReportFolder(Platform& platform, const std::string& dir) {
  PreparedFolder prepared;
  try {
    prepared.refusal = RefusalBeforeLock(platform, dir);
    if (!prepared.refusal.empty()) return prepared;
    platform.CreateFolder(dir);  // false when it exists, as an empty folder may
    if (platform.LockFile(InsideFolder(dir, kReportLock)) == RunLock::kHeldElsewhere) {
      prepared.refusal = "another report of sidstar is writing into this folder";
      return prepared;
    }
    // Looked at again under the lock: a report that held it may have left
    // the folder otherwise than it was.
    switch (LookInside(platform, dir, &prepared.entries)) {
      case Contents::kForeign:
        prepared.refusal = ForeignRefusal();
        break;
      case Contents::kMarked:
        prepared.earlier = ReadMarker(platform, dir);
        break;
      case Contents::kEmptyOrMissing:
        prepared.refusal = MakeMarker(platform, dir);
        break;
    }
  } catch (const EInOutError& error) {
    prepared.refusal = "cannot be made a report folder (" + ErrorInWords(error) + ")";
  }
  return prepared;
}

void WriteReportMarker(Platform& platform, const std::string& dir,
                       const std::vector<std::string>& names) {
  WriteWholeFile(platform, dir, kReportMarker, MarkerText(names), true);
}

void WriteWholeFile(Platform& platform, const std::string& dir, std::string_view name,
                    std::string_view content, bool remnant_is_ours) {
  const std::string final_path = InsideFolder(dir, name);
  std::string temporary;
  std::unique_ptr<File> file = CreateBeside(platform, dir, name, remnant_is_ours, temporary);
  try {
    file->Write(content.data(), content.size());
    file->Close();
  } catch (const EInOutError&) {
    // A full disk stays full while the part of a page is left on it.
    file.reset();
    platform.RemoveFile(temporary);
    throw;
  }
  if (!platform.RenameFile(temporary, final_path)) {
    platform.RemoveFile(temporary);
    throw EInOutError(kErrorAccessDenied);
  }
}

}  // namespace sidstar
