/*
 * Converts between UTF-8 and UTF-16 by calling the system twice, first to measure, then to fill.
 */
#include "wide_string.h"

#include <windows.h>

namespace win {

std::wstring Wide(const std::string& utf8) {
  // The API treats a zero length as an error.
  if (utf8.empty()) return {};
  // With an explicit length, n includes no terminator.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  // Sizes differ: a surrogate pair, size 2, gives n = 4.
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace win
