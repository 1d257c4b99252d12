#include "system_folders.h"

#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "win32/wide_string.h"

namespace platform::win32 {

std::string SystemFolders::TempFolder() {
  std::vector<wchar_t> buffer(MAX_PATH + 1);
  DWORD length = GetTempPathW(MAX_PATH, buffer.data());
  if (length == 0) return {};
  if (length > MAX_PATH) {
    // Too long for the first buffer: ask again with room for what was reported.
    buffer.assign(length + 1, L'\0');
    length = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length == 0 || length >= buffer.size()) return {};
  }
  return win::Utf8(std::wstring(buffer.data(), length));
}

std::string SystemFolders::DocumentsFolder() {
  wchar_t path[MAX_PATH + 1] = {};
  if (!SHGetSpecialFolderPathW(nullptr, path, CSIDL_PERSONAL, FALSE)) return {};
  return win::Utf8(path);
}

}  // namespace platform::win32
