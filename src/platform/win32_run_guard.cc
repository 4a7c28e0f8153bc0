#include "platform/win32_run_guard.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the C++ library may have set it already
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>

#include "platform/errors.h"
#include "platform/interruption.h"

namespace sidstar::win32 {
namespace {

[[noreturn]] void RaiseLastError() { throw EInOutError(static_cast<int32_t>(GetLastError())); }

// The volume serial number and file index of the working directory, opened
// without access to its content and sharing everything, so no other program
// is kept from the folder even for that moment.
BY_HANDLE_FILE_INFORMATION WorkingFolderIdentity() {
  const HANDLE folder = CreateFileA(".", 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) RaiseLastError();
  BY_HANDLE_FILE_INFORMATION identity;
  const BOOL known = GetFileInformationByHandle(folder, &identity);
  const DWORD error = GetLastError();
  CloseHandle(folder);
  if (!known) throw EInOutError(static_cast<int32_t>(error));
  return identity;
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

bool LockWorkingFolder() {
  const BY_HANDLE_FILE_INFORMATION identity = WorkingFolderIdentity();
  // Global: a scheduled task in another session must meet it too.
  char name[64];
  std::snprintf(name, sizeof name, "Global\\sidstar-run-%08lX-%08lX%08lX",
                static_cast<unsigned long>(identity.dwVolumeSerialNumber),
                static_cast<unsigned long>(identity.nFileIndexHigh),
                static_cast<unsigned long>(identity.nFileIndexLow));
  const HANDLE mutex = CreateMutexA(nullptr, FALSE, name);
  // Refused access to it: another user's run holds it.
  if (mutex == nullptr && GetLastError() == ERROR_ACCESS_DENIED) return false;
  if (mutex == nullptr) RaiseLastError();
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  return true;
}

void CatchConsoleInterruptions() { SetConsoleCtrlHandler(NoteConsoleControl, TRUE); }

int InterruptedStatus() { return static_cast<int>(STATUS_CONTROL_C_EXIT); }

}  // namespace sidstar::win32
