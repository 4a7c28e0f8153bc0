// src/platform/win32: the Win32 backend, where <windows.h> may be seen.
// The run's lock and its interruptions on Windows, kept apart from the file
// operations of the Win32 backend.
#ifndef SIDSTAR_PLATFORM_WIN32_WIN32_RUN_GUARD_H_
#define SIDSTAR_PLATFORM_WIN32_WIN32_RUN_GUARD_H_

#include <string>

#include "platform/platform.h"
#include "platform/win32/win32_entry.h"

namespace sidstar::win32 {

// Takes the run's lock (Platform::LockWorkingFolder) with LockFileEx on the
// first byte of the file `lock_file` of the working directory, opened as the
// entry itself and refused when it is a link or a folder; the handle is kept
// in `held`. The lock belongs to the handle, so two takers in one process
// exclude each other too. The file is opened without shared deletion: while
// a run holds it, nobody can delete it and put another in its place.
RunLock LockWorkingFolder(const std::string& lock_file, UniqueHandle& held);

// Opens or creates the file at `path` (the system's form) for a lock, as
// the entry itself; raises the EInOutError of a failure, or 5 for a link, a
// folder or a device.
UniqueHandle OpenLockFile(const std::wstring& path);

// Locks the first byte of `file` and moves it into `held` when taken;
// raises the EInOutError of a failure other than a lock held elsewhere or
// a file system without locks.
RunLock LockFirstByte(UniqueHandle file, UniqueHandle& held);

// Has Ctrl+C, Ctrl+Break and the closing of the console noted (interruption.h)
// instead of ending the process. A process started with Ctrl+C ignored keeps
// ignoring it: the system calls no handler for it then.
void CatchConsoleInterruptions();

// The status that a process ended by Ctrl+C has: STATUS_CONTROL_C_EXIT.
int InterruptedStatus();

}  // namespace sidstar::win32

#endif  // SIDSTAR_PLATFORM_WIN32_WIN32_RUN_GUARD_H_
