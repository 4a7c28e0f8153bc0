/*
 * Stages a file or folder under a free name beside its target, so that one rename puts it in place
 * whole. NameScheme spells the candidate names and reads stems back from them. TakeFreeName walks
 * the candidates until its callback takes one; the StagedEntry constructor passes a callback that
 * creates the entry, so finding a name and claiming it are one step. What is then made inside a
 * staged folder is recorded for Discard, which a successful Keep turns into a no-op through done_.
 */
#include "platform/staging.h"

#include <algorithm>
#include <charconv>

#include "platform/errors.h"
#include "platform/path_rules.h"

namespace sidstar {
namespace {

// The longest name the file systems of the backends take: 255 bytes on
// Linux, 255 UTF-16 units on Windows, which take no fewer bytes.
constexpr size_t kLongestName = 255;

// The longest start of `text` of at most `size` bytes that ends where a
// character ends, whatever the encoding of names: after an ASCII byte,
// which in UTF-8 is a character of its own and in the double-byte code
// pages of Windows never the first of two.
std::string_view StartEndingAtCharacter(std::string_view text, size_t size) {
  // A cut to 2 bytes of "c\xc3\xa9-2603" leaves "c\xc3", and the loop drops the half character. A
  // start without any ASCII byte shrinks to nothing.
  size = std::min(size, text.size());
  while (size > 0 && static_cast<unsigned char>(text[size - 1]) >= 0x80) --size;
  return text.substr(0, size);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string NameScheme::Name(std::string_view stem, int n, bool shortened) const {
  std::string suffix(n == 1 ? first_suffix : before_number);
  if (n > 1) suffix.append(std::to_string(n)).append(after_number);
  const size_t around = prefix.size() + suffix.size();
  // For a stem of 250 bytes with 11 around it, 261 exceeds 255, so 239 bytes of the stem stay and
  // the name is 250 long. A stem shorter than what surrounds it is dropped whole, as the unsigned
  // subtraction would wrap.
  if (shortens && (shortened || around + stem.size() > kLongestName)) {
    stem = StartEndingAtCharacter(stem, stem.size() >= around ? stem.size() - around : 0);
  }
  return std::string(prefix).append(stem).append(suffix);
}

std::vector<std::string> NameScheme::StemsOf(std::string_view name) const {
  std::vector<std::string> stems;
  if (!name.starts_with(prefix)) return stems;
  const std::string_view rest = name.substr(prefix.size());
  if (rest.size() > first_suffix.size() && rest.ends_with(first_suffix)) {
    stems.emplace_back(rest.substr(0, rest.size() - first_suffix.size()));
  }
  // The numbered reading is tried even when the first one matched, since a stem may itself end
  // like a numbered name.
  if (!rest.ends_with(after_number)) return stems;
  std::string_view stem = rest.substr(0, rest.size() - after_number.size());
  size_t digits = stem.size();
  while (digits > 0 && IsDigit(stem[digits - 1])) --digits;
  const std::string_view number = stem.substr(digits);
  stem = stem.substr(0, digits);
  // Name() never writes a leading zero, so such a number belongs to the stem and not to the
  // scheme.
  if (number.empty() || number[0] == '0' || !stem.ends_with(before_number)) return stems;
  stem.remove_suffix(before_number.size());
  int n = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
  // A number too large for int fails in from_chars, and 1 is refused because the first name
  // carries no number.
  if (error == std::errc() && n >= 2 && n <= last && !stem.empty()) stems.emplace_back(stem);
  return stems;
}

std::string TakeFreeName(const NameScheme& scheme, std::string_view stem,
                         const std::function<bool(const std::string& name, int n)>& take) {
  bool shortened = false;
  // The step is at the end of the body so that the retry with a shortened name keeps the same n.
  for (int n = 1;;) {
    const std::string name = scheme.Name(stem, n, shortened);
    try {
      if (!IsWindowsDeviceName(name) && take(name, n)) return name;
    } catch (const EInOutError& error) {
      // Shortening happens once; if the shortened name is still too long, the error goes to the
      // caller instead of looping.
      if (!scheme.shortens || shortened || error.Cause() != kErrorFilenameTooLong) throw;
      shortened = true;
      continue;
    }
    // Tested before the increment, because `last` may be the largest int and ++n would then
    // overflow.
    if (n == scheme.last) return "";
    ++n;
  }
}

StagedEntry::StagedEntry(Platform& platform, std::string target, const NameScheme& scheme,
                         Staged kind, bool first_is_remnant)
    : platform_(platform), target_(std::move(target)), kind_(kind) {
  std::string_view folder, name;
  SplitLastComponent(target_, folder, name);
  const std::string taken = TakeFreeName(scheme, name, [&](const std::string& beside, int n) {
    return Take(InsideFolder(folder, beside), n == 1 && first_is_remnant);
  });
  if (taken.empty()) {
    throw EInOutError(kind_ == Staged::kFile ? kErrorAlreadyExists : kErrorAccessDenied);
  }
  path_ = InsideFolder(folder, taken);
}

StagedEntry::~StagedEntry() {
  try {
    Discard();
  } catch (...) {  // NOLINT: a destructor says nothing
  }
}

bool StagedEntry::Take(const std::string& path, bool remnant) {
  if (kind_ == Staged::kFolder) return platform_.CreateFolder(path);
  file_ = platform_.CreateNewForWriting(path);
  // The remnant is removed only after a create found the name held. If it cannot be removed, file_
  // stays null and the search moves on to the next name.
  if (!file_ && remnant && platform_.RemoveFile(path)) file_ = platform_.CreateNewForWriting(path);
  return file_ != nullptr;
}

// For a staged file only, and once: file_ is null afterwards. When the write raises, file_ stays
// set and Discard lets go of it.
void StagedEntry::Write(std::string_view content) {
  file_->Write(content.data(), content.size());
  file_->Close();
  file_.reset();
}

void StagedEntry::MakeFolder(std::string_view name) {
  std::string path = InsideFolder(path_, name);
  if (!platform_.CreateFolder(path)) throw EInOutError(kErrorAccessDenied);
  // Recorded only once made, so that Discard never removes a folder that already held the name.
  folders_.push_back(std::move(path));
}

void StagedEntry::WriteFile(const std::string& path, std::string_view content) {
  std::string inside = InsideFolder(path_, path);
  std::unique_ptr<File> file = platform_.CreateNewInOwnFolder(inside);
  if (!file) throw EInOutError(kErrorAlreadyExists);
  // Recorded before the content is written, so that a file whose write fails is still removed.
  files_.push_back(std::move(inside));
  file->Write(content.data(), content.size());
  file->Close();
}

bool StagedEntry::Keep() {
  done_ = kind_ == Staged::kFile ? platform_.RenameFile(path_, target_)
                                 : platform_.RenameFolder(path_, target_);
  return done_;
}

bool StagedEntry::Discard() {
  if (done_) return true;
  // Set before the first removal, so that the destructor does not start over after an exception
  // from here. Later calls return true whatever this one returns.
  done_ = true;
  file_.reset();  // an open file cannot be removed everywhere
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
  // Files go first, so that the folders are empty when their turn comes.
  for (const std::string& path : files_) remove([&] { return platform_.RemoveFile(path); });
  for (const std::string& path : folders_) remove([&] { return platform_.RemoveFolder(path); });
  remove([&] {
    return kind_ == Staged::kFile ? platform_.RemoveFile(path_) : platform_.RemoveFolder(path_);
  });
  if (interrupted) throw EInterrupted();
  return clean;
}

}  // namespace sidstar
