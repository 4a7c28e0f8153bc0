// src/platform/win32: the Win32 backend, where <windows.h> may be seen.
#include "platform/win32/win32_names.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the C++ library may have set it already
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/path_rules.h"

namespace sidstar::win32 {

// Measures, converts, then converts back through Wide to compare. When even the measuring fails,
// `narrow` is left empty.
bool ExactNarrow(const std::wstring& wide, std::string& narrow) {
  narrow.clear();
  // The system call treats a length of 0 as an error, so an empty name is answered here as exact.
  if (wide.empty()) return true;
  const int length = static_cast<int>(wide.size());
  BOOL defaulted = FALSE;
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, nullptr,
                                       0, nullptr, &defaulted);
  if (size <= 0) return false;
  narrow.resize(static_cast<size_t>(size));
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, narrow.data(), size,
                      nullptr, &defaulted);
  // The flag alone misses characters that a code page maps to a byte that
  // reads back as another character; the round trip catches those too.
  return !defaulted && Wide(narrow) == wide;
}

// Gives an empty text when the conversion fails, which a caller can tell from an empty name only
// by looking at `narrow`.
std::wstring Wide(const std::string& narrow) {
  if (narrow.empty()) return std::wstring();
  const int length = static_cast<int>(narrow.size());
  const int size = MultiByteToWideChar(CP_ACP, 0, narrow.data(), length, nullptr, 0);
  if (size <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, narrow.data(), length, wide.data(), size);
  return wide;
}

std::string EscapedNarrow(const std::wstring& wide) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped, one;
  // Goes unit by unit, so a character outside the basic plane becomes two escapes, one for each
  // surrogate: U+1F600 gives <D83D><DE00>.
  for (const wchar_t unit : wide) {
    if (ExactNarrow(std::wstring(1, unit), one)) {
      escaped.append(one);
      continue;
    }
    const auto code = static_cast<unsigned>(unit);
    escaped.append({'<', kHex[(code >> 12) & 15], kHex[(code >> 8) & 15], kHex[(code >> 4) & 15],
                    kHex[code & 15], '>'});
  }
  return escaped;
}

namespace {

// The unit of an escape "<XXXX>" at `at`, or -1 when none stands there.
long EscapedUnitAt(const std::string& path, size_t at) {
  // The length is tested first, so that at + 5 is inside the text when it is read.
  if (at + 6 > path.size() || path[at] != '<' || path[at + 5] != '>') return -1;
  long unit = 0;
  for (size_t i = at + 1; i < at + 5; ++i) {
    const char c = path[i];
    // Lower-case digits are refused, because EscapedNarrow writes upper-case ones only.
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return -1;
    // For <010E> the value runs 0, 1, 16, 270, which is 0x010E.
    unit = unit * 16 + digit;
  }
  return unit;
}

}  // namespace

// Converts the text between escapes in whole runs, which keeps the bytes of a multibyte character
// together. In a<010E>b the escape is found at 1: "a" and the unit 0x010E are appended, `run`
// becomes 7, and the last line adds "b".
std::wstring SystemPath(const std::string& path) {
  std::wstring wide;
  size_t run = 0;
  for (size_t at = path.find('<'); at != std::string::npos; at = path.find('<', at + 1)) {
    const long unit = EscapedUnitAt(path, at);
    // A "<" that starts no escape stays in the current run and is converted like other text.
    if (unit < 0) continue;
    wide.append(Wide(path.substr(run, at - run))).push_back(static_cast<wchar_t>(unit));
    run = at + 6;
    // Leaves `at` on the closing ">", so the next search starts just behind it.
    at += 5;
  }
  return wide.append(Wide(path.substr(run)));
}

bool NamesDevice(std::string_view path) {
  // Paths from the command line may use either separator, or a drive's
  // letter alone ("C:NUL"), as the system does.
  const size_t separator = path.find_last_of("\\/:");
  return IsWindowsDeviceName(separator == std::string_view::npos ? path
                                                                 : path.substr(separator + 1));
}

std::string FileSystemNameKey(const std::string& name) {
  const std::wstring wide = Wide(name);
  std::wstring upper(wide.size(), L'\0');
  const int length = static_cast<int>(wide.size());
  // The simple mapping gives one unit for each unit, so any other count means failure, and the
  // name then keeps its own letter case.
  if (length == 0 || LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.data(), length,
                                   upper.data(), length, nullptr, nullptr, 0) != length) {
    upper = wide;
  }
  // The raw bytes of the units, zeros included ("AB" is 41 00 42 00): a key to compare by its full
  // size, not to show or pass on as a C string.
  return std::string(reinterpret_cast<const char*>(upper.data()), upper.size() * sizeof(wchar_t));
}

namespace {

// `wide` in UTF-8; a lone surrogate reads as U+FFFD.
std::string Utf8Of(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int length = static_cast<int>(wide.size());
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::string();
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

}  // namespace

std::string AnsiTextInUtf8(std::string_view bytes) { return Utf8Of(Wide(std::string(bytes))); }

std::string Utf8Name(const std::string& name) {
  const std::wstring wide = SystemPath(name);
  const std::string utf8 = Utf8Of(wide);
  // Falls back to the 8-bit name when the conversion gave nothing for a name that is not empty.
  return utf8.empty() && !wide.empty() ? name : utf8;
}

}  // namespace sidstar::win32
