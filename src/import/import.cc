/*
 * Turns one XML document, one ARINC 424 file or a folder tree of XML documents into the sid and
 * star files of a new folder, or refuses the import as a whole. Run opens the folder first,
 * because airports are written as they arrive, and abandons or finishes it once all is read. Each
 * source leads to Take, which checks an airport against those before it and writes it. Faults in
 * the data gather in refusals_, so that one run can tell of many, while a failed platform call
 * ends the import with an Exception that names the file or folder.
 */
#include "import/import.h"

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "import/arinc424_reader.h"
#include "import/arinc424_summary.h"
#include "import/document_pipeline.h"
#include "import/import_folder.h"
#include "import/procedures_xml.h"
#include "import/source_lines.h"
#include "import/source_walk.h"
#include "import/written_counts.h"
#include "platform/errors.h"
#include "platform/exit_status.h"
#include "platform/path_rules.h"
#include "text/shown_text.h"

namespace sidstar {
namespace {

struct Tally {
  uint64_t files = 0;
  // Counted as Take receives them, before its checks, so refused ones are in it too; the summary
  // that shows it is printed only when nothing was refused.
  uint64_t airports = 0;
  WrittenCounts written;
  ImportLeftOut left_out;
};

// Whether the file's content is XML, by its first character after an
// optional UTF-8 byte order mark; anything else is read as ARINC 424. The
// file is left at its start.
bool HoldsXml(File& file) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Room for the three bytes of the mark and the one character that decides.
  char start[4];
  size_t got = 0;
  // A read may give fewer bytes than asked for, so reading goes on until four are there or a read
  // gives none. `more` starts at 1 only to let the loop begin.
  for (size_t more = 1; got < sizeof start && more > 0; got += more) {
    more = file.Read(start + got, sizeof start - got);
  }
  file.Rewind();
  const std::string_view text(start, got);
  const size_t first = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  // With the mark, the four bytes EF BB BF 3C give first = 3 and text[3] is '<': XML. An empty
  // file, or one of the mark alone, has no character at `first` and counts as not XML.
  return text.size() > first && text[first] == '<';
}

// One import under way: the documents read so far, what they gave and what
// was refused.
class Import {
 public:
  Import(const ImportSource& source, const CommandDir& target) : source_(source), target_(target) {}

  int Run(std::ostream& out, std::ostream& err);

 private:
  // Names a file the way the user named SOURCE: with source_.path "xml" and shown "in",
  // "xml\a\K.xml" becomes "in\a\K.xml", the + 1 skipping the separator. An empty source path has
  // no separator to skip.
  std::string Shown(const std::string& path) const {
    if (source_.is_file || path == source_.path) return source_.shown;
    return source_.shown + "\\" +
           (source_.path.empty() ? path : path.substr(source_.path.size() + 1));
  }
  void TakeDocument(const std::string& path, DocumentOutcome outcome);
  void ReadSourceFile(const std::string& path);
  void ReadArinc424File(File& file, const std::string& shown);
  void ReadEveryDocument();
  [[noreturn]] void RaiseAsRead(const std::string& path, const std::exception_ptr& failure) const;
  void Take(const std::string& shown, const AirportModel& airport);
  bool RegionAgrees(const std::string& where, const std::string& key);
  void Write(std::string_view kind, const AirportModel& airport, const SourceText& text);
  void Refuse(std::string what) { refusals_.push_back(std::move(what)); }
  void PrintRefusals(std::ostream& err) const;
  void PrintSummary(std::ostream& out) const;

  // Both are references, so what the caller passed must outlive the Import.
  const ImportSource& source_;
  const CommandDir& target_;
  std::optional<ImportFolder> folder_;
  std::map<std::string, std::string> seen_;  // folded key -> where it was
  // folded region key -> the first airport of the region and where it was
  std::map<std::string, std::pair<std::string, std::string>> regions_;
  // Anything in here refuses the whole import: Take stops writing and Run abandons the folder.
  // Kept in the order found, since only the first few are printed.
  std::vector<std::string> refusals_;
  Tally tally_;
  std::optional<Arinc424Counts> arinc424_;  // what an ARINC 424 file gave
};

void Import::RaiseAsRead(const std::string& path, const std::exception_ptr& failure) const {
  // Named before the failure is raised again: under wine's relay trace
  // (tools/test-windows.sh), a handler reached through rethrow_exception
  // was seen to read `path` wrong.
  const std::string shown = Shown(path);
  // Only an EInOutError is put into words here; anything else, such as std::bad_alloc, passes
  // through as it was raised.
  try {
    std::rethrow_exception(failure);
  } catch (const EInOutError& error) {
    throw Exception(shown + ": cannot be read (" + ErrorInWords(error) + "); nothing was imported");
  }
}

void Import::TakeDocument(const std::string& path, DocumentOutcome outcome) {
  ++tally_.files;
  if (outcome.failure) RaiseAsRead(path, outcome.failure);
  const DocumentRead& read = outcome.read;
  const std::string shown = Shown(path);
  // The problem text begins with its line, which completes "file:line:". A document with a problem
  // adds neither airports nor left-out counts.
  if (!read.problem.empty()) return Refuse(shown + ":" + read.problem);
  for (const auto& [type, count] : read.left_out.waypoints_by_type) {
    tally_.left_out.waypoints_by_type[type] += count;
  }
  tally_.left_out.approaches += read.left_out.approaches;
  tally_.left_out.other_elements += read.left_out.other_elements;
  for (const AirportModel& airport : read.airports) Take(shown, airport);
}

// A file named as SOURCE is read by its content, whatever its name.
void Import::ReadSourceFile(const std::string& path) {
  std::unique_ptr<File> file;
  try {
    file = source_.platform.OpenForReading(path);
    if (!HoldsXml(*file)) {
      // Counted here because an ARINC 424 file never passes through TakeDocument, which counts the
      // others.
      ++tally_.files;
      ReadArinc424File(*file, Shown(path));
      return file->Close();
    }
  } catch (const EInOutError&) {
    RaiseAsRead(path, std::current_exception());
  }
  // A failed read is held as an outcome, so that TakeDocument counts and raises it just as it does
  // for a document of the pipeline.
  DocumentOutcome outcome;
  try {
    outcome.read = ProceduresXmlReader().Read({}, *file);
    file->Close();
  } catch (const EInOutError&) {
    outcome.failure = std::current_exception();
  }
  TakeDocument(path, std::move(outcome));
}

void Import::ReadArinc424File(File& file, const std::string& shown) {
  // Airports are taken, and may be written, while the file is still being read; a problem added
  // afterwards still undoes them, as Run then abandons the folder.
  const Arinc424Outcome outcome =
      ReadArinc424(file, [&](AirportModel& airport) { Take(shown, airport); });
  for (const std::string& problem : outcome.problems) Refuse(shown + ":" + problem);
  if (outcome.problems.empty() && outcome.counts.airports == 0) {
    Refuse(shown + ": holds no SID or STAR leg of an airport the import takes");
  }
  arinc424_ = outcome.counts;
}

// Every document is taken in the order the walk found it, and so is
// everything said of the walk: an entry no path names, or a folder that
// cannot be listed, is said once the documents before it are taken.
void Import::ReadEveryDocument() {
  if (source_.is_file) return ReadSourceFile(source_.path);
  DocumentPipeline documents(
      source_.platform, ReadAhead{.threads = source_.parse_threads},
      [] { return std::make_unique<ProceduresXmlReader>(); },
      [this](const std::string& path, DocumentOutcome outcome) {
        TakeDocument(path, std::move(outcome));
      });
  const ProceduresFileVisit visit{[&](const std::string& path) { documents.Read(path); },
                                  [&](const std::string& path, bool is_folder) {
                                    // Takes the documents read ahead first; otherwise this refusal
                                    // would come before theirs.
                                    documents.TakeAll();
                                    Refuse(Shown(path) + ": " + UnnameableEntryWords(is_folder));
                                  }};
  try {
    ForEachProceduresFile(source_.platform, source_.path, visit);
  } catch (const EFolderNotListed& error) {
    // If an earlier document failed, this raises that failure in place of the folder's.
    documents.TakeAll();
    throw Exception(Shown(error.Path()) + ": cannot be searched (" + ErrorInWords(error) +
                    "); nothing was imported");
  }
  // The walk may end with documents still in flight, and the pipeline's destructor would drop
  // them.
  documents.TakeAll();
}

void Import::Take(const std::string& shown, const AirportModel& airport) {
  ++tally_.airports;
  const std::string where = shown + ":" + std::to_string(airport.line);
  // emplace keeps the first entry, so a third airport of the same key is also told where the first
  // one was.
  const auto [first, added] = seen_.emplace(Folded(airport.key), where);
  if (!added) {
    return Refuse(where + ": airport " + airport.key + " is there already, at " + first->second);
  }
  if (!RegionAgrees(where, airport.key)) return;
  // Comes after both checks, so that later duplicates and region clashes are still found and
  // reported.
  if (!refusals_.empty()) return;  // nothing more is written for an import refused
  const SourceText sid = SourceTextOf(airport.sid);
  const SourceText star = SourceTextOf(airport.star);
  Write("sid", airport, sid);
  Write("star", airport, star);
  tally_.written.sid_lines += sid.lines;
  tally_.written.star_lines += star.lines;
  tally_.written.points += sid.points + star.points;
}

// The region files are named by the first two characters of the keys, and a
// run writes keys that differ there in letter case alone into one file,
// which `sidstar --check` warns of.
bool Import::RegionAgrees(const std::string& where, const std::string& key) {
  const std::string region = key.substr(0, 2);
  // The first airport sets the spelling: after KA10, KA11 agrees, while ka25 folds to the same
  // region but compares unequal to "KA" and is refused.
  const auto [first, added] = regions_.try_emplace(Folded(region), key, where);
  const std::string& first_key = first->second.first;
  if (added || first_key.compare(0, 2, region) == 0) return true;
  Refuse(where + ": the region \"" + region + "\" of airport " + key + " differs from \"" +
         first_key.substr(0, 2) + "\" of airport " + first_key + ", at " + first->second.second +
         ", only in letter case; a run would write both into one region file");
  return false;
}

void Import::Write(std::string_view kind, const AirportModel& airport, const SourceText& text) {
  // An airport without lines of this kind gets no file, and none is counted.
  if (text.lines == 0) return;
  try {
    folder_->Write(kind, airport.key + ".txt", text.text);
  } catch (const EInOutError& error) {
    throw Exception(target_.shown + ": cannot be written (" + ErrorInWords(error) +
                    "); nothing was imported");
  }
  // The conditional picks the counter itself, which goes up only once the write has succeeded.
  ++(kind == "sid" ? tally_.written.sid_files : tally_.written.star_files);
}

void Import::PrintRefusals(std::ostream& err) const {
  // With 13 refusals, ten are printed and then "and 3 more refusals".
  const size_t shown = std::min<size_t>(refusals_.size(), kRefusalsShown);
  for (size_t i = 0; i < shown; ++i) err << ControlBytesEscaped(refusals_[i]) << "\n";
  if (refusals_.size() > shown) {
    err << "and " << Counted(refusals_.size() - shown, "more refusal") << "\n";
  }
  err << "import refused: " << Counted(refusals_.size(), "problem") << " in "
      << Counted(tally_.files, "file") << " read; " << target_.shown << " was not made\n";
}

void Import::PrintSummary(std::ostream& out) const {
  if (arinc424_) return PrintArinc424Summary(out, target_.shown, *arinc424_, tally_.written);
  uint64_t left_out = 0;
  std::string by_type;
  for (const auto& [type, count] : tally_.left_out.waypoints_by_type) {
    left_out += count;
    // Types Vectors 5 and then Hold 2 give " (Vectors 5, Hold 2)" and left_out 7; with no types
    // the text stays empty and no bracket is closed.
    by_type += (by_type.empty() ? " (" : ", ") +
               (type.empty() ? std::string("no Type") : ControlBytesEscaped(type)) + " " +
               std::to_string(count);
  }
  if (!by_type.empty()) by_type += ")";
  out << "imported into " << target_.shown << "\n"
      << "files read: " << tally_.files << "\n"
      << "airports: " << tally_.airports << "\n";
  PrintWrittenCounts(out, tally_.written);
  out << "waypoints left out: " << left_out << by_type << "\n"
      << "approaches ignored: " << tally_.left_out.approaches << "\n"
      << "other elements ignored: " << tally_.left_out.other_elements << "\n";
}

int Import::Run(std::ostream& out, std::ostream& err) {
  // Asked before anything is made or read, so a target that cannot be used costs no work.
  const std::string refusal = ImportFolderRefusal(target_.platform, target_.path);
  if (!refusal.empty()) {
    err << target_.shown << ": " << refusal << "\n";
    return kExitFailure;
  }
  try {
    folder_.emplace(target_.platform, target_.path);
  } catch (const EInOutError& error) {
    throw Exception(target_.shown + ": cannot be made beside (" + ErrorInWords(error) + ")");
  }
  ReadEveryDocument();
  // A folder whose only finding was an entry no path names has its refusal already and needs no
  // second one.
  if (tally_.files == 0 && refusals_.empty()) {
    Refuse(source_.shown + ": holds no .procedures.xml file");
  }
  if (!refusals_.empty()) {
    // Abandoned before the refusals are printed, as they end by saying that the target was not
    // made; what could not be removed is named after them.
    const bool clean = folder_->Abandon();
    PrintRefusals(err);
    if (!clean) err << folder_->Temporary() << " could not be removed whole\n";
    return kExitFailure;
  }
  try {
    folder_->Finish();
  } catch (const Exception& failure) {
    throw Exception(target_.shown + ": cannot be made (" + failure.Message() +
                    "); nothing was imported");
  }
  // Printed only after Finish has succeeded, so the summary never speaks of a folder that was not
  // made.
  PrintSummary(out);
  return kExitSuccess;
}

}  // namespace

int ImportProcedures(const ImportSource& source, const CommandDir& target, std::ostream& out,
                     std::ostream& err) {
  return Import(source, target).Run(out, err);
}

}  // namespace sidstar
