// The run's lock and its interruptions on Windows, kept apart from the file
// operations of the Win32 backend.
#ifndef SIDSTAR_PLATFORM_WIN32_RUN_GUARD_H_
#define SIDSTAR_PLATFORM_WIN32_RUN_GUARD_H_

namespace sidstar::win32 {

// Creates a named mutex that stands for the working directory, identified by
// its volume and file index, so every path to the folder (another letter
// case, a mapped drive, a junction) names the same lock. The handle is never
// closed: the system releases the mutex when the process ends. Returns false
// when another process already has it. Raises when the folder cannot be
// identified.
bool LockWorkingFolder();

// Has Ctrl+C, Ctrl+Break and the closing of the console noted (interruption.h)
// instead of ending the process. A process started with Ctrl+C ignored keeps
// ignoring it: the system calls no handler for it then.
void CatchConsoleInterruptions();

// The status that a process ended by Ctrl+C has: STATUS_CONTROL_C_EXIT.
int InterruptedStatus();

}  // namespace sidstar::win32

#endif  // SIDSTAR_PLATFORM_WIN32_RUN_GUARD_H_
