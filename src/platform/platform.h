// The seam between sidstar and the operating system. The core sees only this
// interface; a backend per system implements it (POSIX, Win32), and tests use
// an in-memory file system that can fail any call with any error number.
//
// Paths are relative to the working directory and use "\" between components.
// Names compare without regard to ASCII letter case. Operations that "raise"
// throw EInOutError carrying the I/O error number of the failed call. Every
// backend is held to this contract by the same tests
// (platform_contract_test.cc).
#ifndef SIDSTAR_PLATFORM_PLATFORM_H_
#define SIDSTAR_PLATFORM_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/path_rules.h"
#include "text/utf8.h"

namespace sidstar {

// Attribute words as a Windows listing reports them.
constexpr uint32_t kAttributeReadOnly = 1;
constexpr uint32_t kAttributeDirectory = 16;
constexpr uint32_t kAttributeArchive = 32;
constexpr uint32_t kAttributeReparsePoint = 1024;

struct ListingEntry {
  std::string name;     // as stored in the folder, without any folder part
  uint32_t attributes;  // the whole attribute word, as reported
};

// An open folder listing; destroying it closes it.
class Listing {
 public:
  virtual ~Listing() = default;
  // Fills `entry` with the next entry and returns true; false at the end of
  // the listing. Raises when the listing fails before its end, so a cut-short
  // listing is never taken for a complete one.
  virtual bool Next(ListingEntry& entry) = 0;
};

// An open file handle; destroying it releases the handle quietly.
class File {
 public:
  virtual ~File() = default;
  // Reads up to `size` bytes at the file position; 0 means end of file.
  // Raises on failure.
  virtual size_t Read(char* buffer, size_t size) = 0;
  // Writes all `size` bytes at the file position. Raises on failure.
  virtual void Write(const char* data, size_t size) = 0;
  // Moves the file position after the last byte and returns it: the file's
  // length. Raises on failure.
  virtual uint64_t SeekToEnd() = 0;
  // Cuts the file to `length` bytes and leaves the position there. Raises.
  virtual void Truncate(uint64_t length) = 0;
  // Releases the handle; it is released also when this raises.
  virtual void Close() = 0;
  // Moves the file position to the first byte, so the file can be read again
  // through the handle it was read through: a file replaced meanwhile (by a
  // rename, as editors and sync tools do) is not seen. Raises on failure.
  virtual void Rewind() = 0;
};

// What taking the run's lock came to.
enum class RunLock {
  kTaken,          // held until the process ends
  kHeldElsewhere,  // another run, of any build on any machine, holds it
  kUnavailable,    // the file system of the folder offers no locks at all
};

// What a listing reports besides the names.
enum class ListingDetail {
  // Names alone, for walks that go on to read the files: attribute words may
  // be left 0, and symbolic links on the way to the folder are followed, as
  // reading follows them.
  kNamesOnly,
  // The attribute word of every entry itself, a symbolic link as a link;
  // never follows a link on the way to the folder.
  kAttributes,
  // As kAttributes, and besides the entries whose names no path can name
  // (on POSIX a name holding a backslash, as a tool unpacking an archive
  // made on Windows may leave), each as it stands: the backslash tells them
  // apart, and no path may be made of them. For a walk that must pass over
  // nothing in silence; the others are not shown such names.
  kEveryName,
};

// The calls that may take a while are not virtual: each first acts on an
// interruption that came (InterruptionPoint), in this one place for every
// backend, and then hands the call to the backend's Do... of the same name,
// which keeps the contract stated here.
class Platform {
 public:
  virtual ~Platform() = default;

  // Opens a listing of `pattern` ("folder\*.txt") and gives its first entry.
  // Names match the pattern's last component without regard to ASCII case,
  // long names only ('*' any run of bytes, '?' one byte, "*.*" every name).
  // Entries come in ascending order of their ASCII-upper-cased names, ties by
  // their raw bytes, so runs are alike on every file system; the Win32
  // backend gives the file system's own order, which NTFS keeps the same
  // for ASCII names.
  // Returns null when the folder is missing or not a folder, or no name
  // matches. Raises when the folder exists but cannot be listed (5 when access
  // is denied), so an unreadable folder is never taken for an empty one.
  // Names alone are for reading the files: where the system could not open
  // an entry under its listed name, the Win32 backend raises when the
  // listing reaches it, naming it ("Could NOT use sid\COM1.txt: ..."): a
  // name outside the ANSI code page, or one that Windows takes for a device.
  std::unique_ptr<Listing> OpenListing(const std::string& pattern, ListingEntry& first,
                                       ListingDetail detail) {
    InterruptionPoint();
    return DoOpenListing(pattern, first, detail);
  }

  // Opens an existing regular file for reading, sharing read access only.
  // Raises: 2 missing file, 3 missing folder on the way, 5 access denied or not
  // a regular file, 32 sharing violation. Never blocks, never creates.
  // The Win32 backend refuses a path whose last component Windows takes for
  // a device (IsWindowsDeviceName) before the system, which would open the
  // device, sees it: here with 5, cause kErrorDeviceName, and so wherever it
  // opens, makes or renames to a path (false where the call gives false).
  std::unique_ptr<File> OpenForReading(const std::string& path) {
    InterruptionPoint();
    return DoOpenForReading(path);
  }

  // Opens an existing regular file for reading and writing, sharing read
  // access only, position at the start. Never follows a link on the way and
  // never creates. Raises with the number of the failure (2 when missing).
  std::unique_ptr<File> OpenExistingForWriting(const std::string& path) {
    InterruptionPoint();
    return DoOpenExistingForWriting(path);
  }

  // Creates a new empty file for writing, sharing read access only. Returns
  // null when an entry of that name (in any letter case) already exists; never
  // empties an existing file and never follows a link. Raises otherwise.
  std::unique_ptr<File> CreateNewForWriting(const std::string& path) {
    InterruptionPoint();
    return DoCreateNewForWriting(path);
  }

  // As CreateNewForWriting, for a caller that made the folder of `path`
  // itself and creates no name in it twice, letter case ignored: another
  // spelling of the name can be there only if another program put it
  // there, so none is looked for, and a folder that gets thousands of new
  // files is not read for each. Null when an entry of the name exists (on
  // POSIX: of exactly the name). Here, as CreateNewForWriting.
  std::unique_ptr<File> CreateNewInOwnFolder(const std::string& path) {
    InterruptionPoint();
    return DoCreateNewInOwnFolder(path);
  }

  // Creates a folder; false when it could not be created (it exists, a file of
  // that name exists, or the system refuses).
  virtual bool MakeFolder(const std::string& path) {
    try {
      return CreateFolder(path);
    } catch (const EInOutError&) {
      return false;
    }
  }

  // Creates a folder: true when made, false when an entry of that name (in
  // any letter case) exists. Raises any other failure with the cause the
  // system gave: 3 a folder on the way missing, 5 access denied (cause 19
  // on a read-only file system), ...
  bool CreateFolder(const std::string& path) {
    InterruptionPoint();
    return DoCreateFolder(path);
  }

  // Sets the entry's attributes to the archive bit alone, which clears
  // read-only; never acts through a symbolic link, and leaves alone a file
  // that has further names elsewhere. False on failure.
  bool SetArchiveAttribute(const std::string& path) {
    InterruptionPoint();
    return DoSetArchiveAttribute(path);
  }

  // Deletes a file, or a symbolic link as a link; never a folder. False on failure.
  bool RemoveFile(const std::string& path) {
    InterruptionPoint();
    return DoRemoveFile(path);
  }

  // Renames the file `from` to `to`, a name in the same folder, replacing a
  // file or link of that name as an entry (what a link points to is never
  // touched); never follows a link on the way. False on failure.
  bool RenameFile(const std::string& from, const std::string& to) {
    InterruptionPoint();
    return DoRenameFile(from, to);
  }

  // Removes an empty real folder. False on failure.
  bool RemoveFolder(const std::string& path) {
    InterruptionPoint();
    return DoRemoveFolder(path);
  }

  // Renames the real folder `from` to `to`, a name in the same folder that
  // no entry holds yet (in any letter case): never replaces an entry, never
  // renames a link and never follows one on the way. False on failure.
  bool RenameFolder(const std::string& from, const std::string& to) {
    InterruptionPoint();
    return DoRenameFolder(from, to);
  }

  // The key under which the file system holds the entry `name` (one
  // component): two names with one key are one entry, so a file created as
  // one and opened as the other is the same file. Here ASCII letters fold,
  // as the POSIX and in-memory backends compare names; the Win32 backend
  // folds as the Windows file system does, letters beyond ASCII too.
  virtual std::string NameKey(const std::string& name) { return Folded(name); }

  // The entry `name` (one component) spelled in UTF-8, as a browser reads
  // the bytes of a link to a file. Here names are taken as they stand; the
  // Win32 backend converts them from the ANSI code page.
  virtual std::string NameInUtf8(const std::string& name) { return name; }

  // The characters that `bytes` (a name, an Id, a path: any text of the
  // sources, read as one) stand for, as this system reads names, in
  // well-formed UTF-8, to be shown. Here, where names are bytes with no code
  // page of their own: as they stand when they are well-formed UTF-8, else
  // each byte as Windows-1252. The Win32 backend reads them in the ANSI code
  // page. ASCII stays as it is.
  virtual std::string TextInUtf8(std::string_view bytes) { return Utf8OrWindows1252(bytes); }

  // Shows a notice to the user and returns when it has been shown.
  virtual void ShowNotice(const std::string& text) = 0;

  // Takes the lock that lets one process at a time work in the working
  // directory: an exclusive byte-range lock on the first byte of the file
  // `lock_file` there (a name alone, as it stands: no other spelling is
  // looked for), created empty when missing and never deleted. Every build
  // takes the same lock, so the Linux build, the Windows build (natively or
  // under wine) and machines that share the folder over a network exclude
  // each other on one file wherever the file system enforces such locks.
  // The system releases it when the process ends, so the file left behind
  // never blocks a later run. Never follows a link to the file. Raises
  // RunLockFailure, naming the file, when the file cannot be opened or is
  // not a regular file. No interruption point: the run takes it before it
  // catches interruptions.
  virtual RunLock LockWorkingFolder(const std::string& lock_file) = 0;

  // The same kind of lock on the file `path` instead, for one writer at a
  // time in another folder: created empty when missing and never deleted,
  // never reached through a link, held until the process ends. Raises the
  // EInOutError of a file that cannot be opened or is no regular file.
  RunLock LockFile(const std::string& path) {
    InterruptionPoint();
    return DoLockFile(path);
  }

  // From now on an interruption (SIGINT, SIGTERM, SIGHUP; Ctrl+C, Ctrl+Break
  // or closing the console) no longer ends the process at once: the next
  // call of this platform that may take a while (each non-virtual call
  // above, at its InterruptionPoint), the next entry of a listing, or a
  // read or write of a file it opened, raises EInterrupted instead, so that
  // the run can cut its open region file back first. Only the first such
  // call raises. An interruption that the process ignored when it started
  // stays ignored.
  virtual void CatchInterruptions() = 0;

  // Raises EInterrupted when an interruption came and was not raised yet.
  virtual void CheckInterruption() = 0;

  // Ends the process as the interruption that came asks: on POSIX by its
  // signal with the default action (a shell sees 130 for SIGINT, 143 for
  // SIGTERM), on Windows with the status STATUS_CONTROL_C_EXIT. Returns the
  // status to end with only where the process is not ended here.
  virtual int EndInterrupted() = 0;

 protected:
  // Where each non-virtual call above acts on an interruption that came,
  // before it does anything: the system backends raise it here
  // (CheckInterruption). Here nothing: a platform that hands its calls to
  // another leaves it to that one's, and one that knows no interruption of
  // the system (the in-memory tree; the fault shim, which raises its own as
  // it records a call) has none to act on.
  virtual void InterruptionPoint() {}

  // The backend's side of the non-virtual calls above, under their
  // contracts, each reached past the InterruptionPoint.
  virtual std::unique_ptr<Listing> DoOpenListing(const std::string& pattern, ListingEntry& first,
                                                 ListingDetail detail) = 0;
  virtual std::unique_ptr<File> DoOpenForReading(const std::string& path) = 0;
  virtual std::unique_ptr<File> DoOpenExistingForWriting(const std::string& path) = 0;
  virtual std::unique_ptr<File> DoCreateNewForWriting(const std::string& path) = 0;
  virtual std::unique_ptr<File> DoCreateNewInOwnFolder(const std::string& path) {
    return DoCreateNewForWriting(path);
  }
  virtual bool DoCreateFolder(const std::string& path) = 0;
  virtual bool DoSetArchiveAttribute(const std::string& path) = 0;
  virtual bool DoRemoveFile(const std::string& path) = 0;
  virtual bool DoRenameFile(const std::string& from, const std::string& to) = 0;
  virtual bool DoRemoveFolder(const std::string& path) = 0;
  virtual bool DoRenameFolder(const std::string& from, const std::string& to) = 0;
  virtual RunLock DoLockFile(const std::string& path) = 0;
};

}  // namespace sidstar

#endif  // SIDSTAR_PLATFORM_PLATFORM_H_
