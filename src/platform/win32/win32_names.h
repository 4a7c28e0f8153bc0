// src/platform/win32: the Win32 backend, where <windows.h> may be seen.
// Win32 only: names between the system's UTF-16 and the 8-bit text of the
// program, which is the ANSI code page. The system's own ANSI calls convert
// with "best fit": a name the code page cannot hold comes back as another
// name (ABCĎ.txt as ABCD.txt), which then reaches a different file. Names
// are therefore taken from the system in UTF-16 and converted here exactly,
// or not at all.
#ifndef SIDSTAR_PLATFORM_WIN32_WIN32_NAMES_H_
#define SIDSTAR_PLATFORM_WIN32_WIN32_NAMES_H_

#include <string>
#include <string_view>

namespace sidstar::win32 {

// Converts `wide` to the ANSI code page without any best-fit spelling and
// into `narrow`. False, with `narrow` holding the name with "?" for what the
// code page lacks (for a notice), when the conversion is not exact: a
// character the code page has no byte for, or one that does not come back
// the same.
bool ExactNarrow(const std::wstring& wide, std::string& narrow);

// `narrow` (ANSI code page) in UTF-16.
std::wstring Wide(const std::string& narrow);

// The name as the reset is given it, so that it can delete any entry: the
// characters the code page holds exactly as they are, every other UTF-16
// unit as "<XXXX>" (four upper-case hex digits). No Windows name holds "<",
// so the spelling names that one entry and no other, and SystemPath turns it
// back into the very name.
std::string EscapedNarrow(const std::wstring& wide);

// `path` as the system's wide calls take it: the ANSI text in UTF-16, with
// every "<XXXX>" of EscapedNarrow given back as its unit.
std::wstring SystemPath(const std::string& path);

// Whether the system would take `path` for a device rather than for an
// entry of the tree: its last component is a name that Windows keeps for a
// device (IsWindowsDeviceName), and so is reached by no path but a "\\?\"
// one. The system takes no other component of a path so.
bool NamesDevice(std::string_view path);

// The key under which the Windows file system holds the name: upper-cased
// as NTFS compares names (the invariant simple upper-case mapping), in
// UTF-16 bytes.
std::string FileSystemNameKey(const std::string& name);

// The name, in the ANSI code page with "<XXXX>" escapes (SystemPath), in
// UTF-8.
std::string Utf8Name(const std::string& name);

// `bytes` read as text in the ANSI code page, in UTF-8: what the system's
// own listing shows for a name of those bytes. A byte the code page leaves
// undefined reads as the system maps it; never "<XXXX>" escapes.
std::string AnsiTextInUtf8(std::string_view bytes);

}  // namespace sidstar::win32

#endif  // SIDSTAR_PLATFORM_WIN32_WIN32_NAMES_H_
