#include "system_folder_tree.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string_view>

#include "win32/handles.h"
#include "win32/wide_string.h"

namespace platform::win32 {

std::vector<std::string> SystemFolderTree::Drives() {
  std::vector<wchar_t> list(GetLogicalDriveStringsW(0, nullptr) + 1, L'\0');
  GetLogicalDriveStringsW(static_cast<DWORD>(list.size()), list.data());
  std::vector<std::string> drives;
  for (const wchar_t* d = list.data(); *d; d += wcslen(d) + 1) drives.push_back(win::Utf8(d));
  return drives;
}

namespace {

// An empty card reader or disc drive answers with the system's "no disk" box unless told
// not to; the folder list shows such a drive as empty instead.
class NoDiskBoxes {
 public:
  NoDiskBoxes() { SetThreadErrorMode(SEM_FAILCRITICALERRORS, &old_); }
  ~NoDiskBoxes() { SetThreadErrorMode(old_, nullptr); }
  NoDiskBoxes(const NoDiskBoxes&) = delete;
  NoDiskBoxes& operator=(const NoDiskBoxes&) = delete;

 private:
  DWORD old_ = 0;
};

// The folders a user sees in the file manager: not "." and "..", nor those the system
// keeps hidden.
bool Shown(const WIN32_FIND_DATAW& found) {
  const std::wstring_view name = found.cFileName;
  const DWORD hidden = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(found.dwFileAttributes & hidden) && name != L"." &&
         name != L"..";
}

}  // namespace

std::vector<std::string> SystemFolderTree::Subfolders(const std::string& folder) {
  std::wstring pattern = win::Wide(folder);
  if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  std::vector<std::wstring> found;
  WIN32_FIND_DATAW entry{};
  const NoDiskBoxes quiet;
  const win::UniqueSearch search(
      FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchLimitToDirectories, nullptr, 0));
  if (!search) return {};
  do {
    if (Shown(entry)) found.emplace_back(entry.cFileName);
  } while (FindNextFileW(search.Get(), &entry));
  std::sort(found.begin(), found.end(), [](const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
  });
  std::vector<std::string> names;
  for (const std::wstring& name : found) names.push_back(win::Utf8(name));
  return names;
}

std::string SystemFolderTree::CurrentFolder() {
  std::vector<wchar_t> buffer(GetCurrentDirectoryW(0, nullptr) + 1, L'\0');
  const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
  return win::Utf8(std::wstring(buffer.data(), n));
}

}  // namespace platform::win32
