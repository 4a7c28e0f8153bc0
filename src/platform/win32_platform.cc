// The Win32 backend: the real kernel32 and user32 calls. Windows already is
// the file system that sidstar's names assume (backslash paths, names that
// compare without regard to case, the attribute words and error numbers of
// the listing), so paths go to the system as the texts they are and every
// error number is the system's own last-error code.
//
// Links are left to the system's own rules: the listing reports a link's
// attribute word with its reparse-point bit, so the purge never descends
// through one, and DeleteFileA removes a link itself, never its target.
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the C++ library may have set it already
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <utility>

#include "platform/errors.h"
#include "platform/interruption.h"
#include "platform/system_platform.h"
#include "platform/win32_run_guard.h"

namespace sidstar {
namespace {

[[noreturn]] void RaiseLastError() { throw EInOutError(static_cast<int32_t>(GetLastError())); }

class UniqueHandle {
 public:
  explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  HANDLE Get() const { return handle_; }
  HANDLE Release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

 private:
  HANDLE handle_;
};

class Win32File : public File {
 public:
  explicit Win32File(HANDLE handle) : handle_(handle) {}

  size_t Read(char* buffer, size_t size) override {
    interruption::Check();
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(size, MAXDWORD));
    DWORD got = 0;
    if (!ReadFile(handle_.Get(), buffer, wanted, &got, nullptr)) {
      // A pipe whose writer has gone has simply come to its end.
      if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
      RaiseLastError();
    }
    return got;
  }

  void Write(const char* data, size_t size) override {
    while (size > 0) {
      interruption::Check();
      const DWORD wanted = static_cast<DWORD>(std::min<size_t>(size, MAXDWORD));
      DWORD put = 0;
      if (!WriteFile(handle_.Get(), data, wanted, &put, nullptr)) RaiseLastError();
      // A disk file that takes no byte at all will take none on a retry either.
      if (put == 0) throw EInOutError(ERROR_DISK_FULL);
      data += put;
      size -= put;
    }
  }

  uint64_t SeekToEnd() override { return MoveTo(0, FILE_END); }

  void Truncate(uint64_t length) override {
    MoveTo(length, FILE_BEGIN);
    if (!SetEndOfFile(handle_.Get())) RaiseLastError();
  }

  void Close() override {
    if (!CloseHandle(handle_.Release())) RaiseLastError();
  }

  void Rewind() override { MoveTo(0, FILE_BEGIN); }

 private:
  // Returns the new position.
  uint64_t MoveTo(uint64_t offset, DWORD origin) {
    LARGE_INTEGER distance, position;
    distance.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(handle_.Get(), distance, &position, origin)) RaiseLastError();
    return static_cast<uint64_t>(position.QuadPart);
  }

  UniqueHandle handle_;
};

class Win32Listing : public Listing {
 public:
  explicit Win32Listing(HANDLE handle) : handle_(handle) {}
  Win32Listing(const Win32Listing&) = delete;
  Win32Listing& operator=(const Win32Listing&) = delete;
  ~Win32Listing() override { FindClose(handle_); }

  bool Next(ListingEntry& entry) override {
    WIN32_FIND_DATAA found;
    if (!FindNextFileA(handle_, &found)) {
      // Only the normal end is silent: a listing cut short would pass a
      // partial pass off as a complete one.
      if (GetLastError() == ERROR_NO_MORE_FILES) return false;
      RaiseLastError();
    }
    Fill(found, entry);
    return true;
  }

  static void Fill(const WIN32_FIND_DATAA& found, ListingEntry& entry) {
    entry.name = found.cFileName;
    entry.attributes = found.dwFileAttributes;
  }

 private:
  HANDLE handle_;
};

// Opens a file that must already exist. Only a file on disk is accepted: a
// device name such as CON or a pipe would block a read or a write, so it is
// refused with 5 like a folder is.
std::unique_ptr<File> OpenExisting(const std::string& path, DWORD access) {
  UniqueHandle handle(CreateFileA(path.c_str(), access, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (handle.Get() == INVALID_HANDLE_VALUE) RaiseLastError();
  if (GetFileType(handle.Get()) != FILE_TYPE_DISK) throw EInOutError(ERROR_ACCESS_DENIED);
  return std::make_unique<Win32File>(handle.Release());
}

class Win32Platform : public Platform {
 public:
  std::unique_ptr<Listing> OpenListing(const std::string& pattern, ListingEntry& first,
                                       ListingDetail) override {
    WIN32_FIND_DATAA found;
    const HANDLE handle = FindFirstFileA(pattern.c_str(), &found);
    if (handle == INVALID_HANDLE_VALUE) {
      switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:  // nothing matches
        case ERROR_PATH_NOT_FOUND:  // no such folder
        case ERROR_DIRECTORY:       // not a folder
        case ERROR_NO_MORE_FILES:
          return nullptr;
        default:
          RaiseLastError();
      }
    }
    auto listing = std::make_unique<Win32Listing>(handle);
    Win32Listing::Fill(found, first);
    return listing;
  }

  std::unique_ptr<File> OpenForReading(const std::string& path) override {
    return OpenExisting(path, GENERIC_READ);
  }

  std::unique_ptr<File> OpenExistingForWriting(const std::string& path) override {
    return OpenExisting(path, GENERIC_READ | GENERIC_WRITE);
  }

  std::unique_ptr<File> CreateNewForWriting(const std::string& path) override {
    // CREATE_NEW, never CREATE_ALWAYS: a file that appeared since the caller
    // looked for it keeps what it holds.
    const HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return std::make_unique<Win32File>(handle);
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return nullptr;
    throw EInOutError(static_cast<int32_t>(error));
  }

  bool MakeFolder(const std::string& path) override {
    return CreateDirectoryA(path.c_str(), nullptr) != 0;
  }

  bool SetArchiveAttribute(const std::string& path) override {
    return SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_ARCHIVE) != 0;
  }

  bool RemoveFile(const std::string& path) override { return DeleteFileA(path.c_str()) != 0; }

  bool RemoveFolder(const std::string& path) override {
    return RemoveDirectoryA(path.c_str()) != 0;
  }

  void ShowNotice(const std::string& text) override {
    MessageBoxA(nullptr, text.c_str(), "", MB_OK);
  }

  bool LockWorkingFolder() override { return win32::LockWorkingFolder(); }

  void CatchInterruptions() override { win32::CatchConsoleInterruptions(); }

  void CheckInterruption() override { interruption::Check(); }

  int EndInterrupted() override { return win32::InterruptedStatus(); }
};

}  // namespace

std::unique_ptr<Platform> MakeSystemPlatform() { return std::make_unique<Win32Platform>(); }

void ShowNoticeWithoutPlatform(const std::string& text) {
  MessageBoxA(nullptr, text.c_str(), "", MB_OK);
}

}  // namespace sidstar
