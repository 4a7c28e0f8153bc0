// src/platform/win32: the Win32 backend, where <windows.h> may be seen.
#include "platform/win32/win32_run_guard.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the C++ library may have set it already
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/errors.h"
#include "platform/interruption.h"
#include "platform/win32/win32_names.h"

namespace sidstar::win32 {
namespace {

// Opens or creates the lock file; never through a link, never a folder.
UniqueHandle OpenLockFile(const wchar_t* path) {
  UniqueHandle file(CreateFileW(path, GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.Valid()) throw EInOutError(static_cast<int32_t>(GetLastError()));
  BY_HANDLE_FILE_INFORMATION facts;
  if (!GetFileInformationByHandle(file.Get(), &facts)) {
    throw EInOutError(static_cast<int32_t>(GetLastError()));
  }
  if (GetFileType(file.Get()) != FILE_TYPE_DISK ||
      (facts.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    throw EInOutError(ERROR_ACCESS_DENIED);
  }
  return file;
}

BOOL WINAPI NoteConsoleControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      interruption::Note(static_cast<int>(event) + 1);
      return TRUE;
    case CTRL_CLOSE_EVENT:
      // The process ends when this returns: it waits instead for the run to
      // cut its region file back and end the process itself, which the
      // system allows for some seconds.
      interruption::Note(static_cast<int>(event) + 1);
      Sleep(INFINITE);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

RunLock LockWorkingFolder(const std::string& lock_file, UniqueHandle& held) {
  try {
    return LockFirstByte(OpenLockFile(SystemPath(lock_file)), held);
  } catch (const EInOutError& error) {
    throw RunLockFailure(lock_file, error.Number());
  }
}

UniqueHandle OpenLockFile(const std::wstring& path) { return OpenLockFile(path.c_str()); }

RunLock LockFirstByte(UniqueHandle file, UniqueHandle& held) {
  OVERLAPPED first_byte = {};
  if (LockFileEx(file.Get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                 &first_byte)) {
    held = std::move(file);
    return RunLock::kTaken;
  }
  switch (const DWORD error = GetLastError()) {
    case ERROR_LOCK_VIOLATION:
    case ERROR_SHARING_VIOLATION:
    case ERROR_IO_PENDING:
      return RunLock::kHeldElsewhere;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_LOCKED:
      return RunLock::kUnavailable;
    default:
      throw EInOutError(static_cast<int32_t>(error));
  }
}

void CatchConsoleInterruptions() { SetConsoleCtrlHandler(NoteConsoleControl, TRUE); }

int InterruptedStatus() { return static_cast<int>(STATUS_CONTROL_C_EXIT); }

}  // namespace sidstar::win32
