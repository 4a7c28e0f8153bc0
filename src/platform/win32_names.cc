#include "platform/win32_names.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the C++ library may have set it already
#define NOMINMAX
#endif
#include <windows.h>

namespace sidstar::win32 {

bool ExactNarrow(const std::wstring& wide, std::string& narrow) {
  narrow.clear();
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

std::wstring Wide(const std::string& narrow) {
  if (narrow.empty()) return std::wstring();
  const int length = static_cast<int>(narrow.size());
  const int size = MultiByteToWideChar(CP_ACP, 0, narrow.data(), length, nullptr, 0);
  if (size <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, narrow.data(), length, wide.data(), size);
  return wide;
}

std::string FileSystemNameKey(const std::string& name) {
  const std::wstring wide = Wide(name);
  std::wstring upper(wide.size(), L'\0');
  const int length = static_cast<int>(wide.size());
  if (length == 0 || LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.data(), length,
                                   upper.data(), length, nullptr, nullptr, 0) != length) {
    upper = wide;
  }
  return std::string(reinterpret_cast<const char*>(upper.data()), upper.size() * sizeof(wchar_t));
}

}  // namespace sidstar::win32
