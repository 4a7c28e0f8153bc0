#include "report/report_folder.h"

#include <memory>

#include "platform/command_dir.h"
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
  constexpr DirRefusals kRefusals{
      .working_directory = "is the working directory; give a folder of its own for the site",
      .no_name = "does not end in a folder's own name; give the folder's name itself",
      .link = "is a link; give the folder itself",
      .folder = "",
      .other = "is a file, not a folder",
      .unseen = "cannot be made a report folder",
      .one_name = false,
  };
  const std::string refusal = RefusalOfDir(platform, dir, kRefusals);
  if (!refusal.empty()) return refusal;
  return LookInside(platform, dir) == Contents::kForeign ? ForeignRefusal() : "";
}

}  // namespace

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
  // Any failure removes the file beside: a full disk stays full while the
  // part of a page is left on it.
  StagedEntry file(platform, InsideFolder(dir, name), kPartNames, Staged::kFile, remnant_is_ours);
  file.Write(content);
  if (!file.Keep()) throw EInOutError(kErrorAccessDenied);
}

}  // namespace sidstar
