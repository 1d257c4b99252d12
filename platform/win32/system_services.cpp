#include "system_services.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cwchar>
#include <string_view>
#include <vector>

#include "win32/handles.h"
#include "win32/notification_message.h"
#include "win32/wide_string.h"

namespace platform::win32 {

bool SemaphoreGuard::ClaimFirstInstance() {
  // Initial count 0, maximum 1: never waited on, it only marks a running instance.
  HANDLE h = CreateSemaphoreW(nullptr, 0, 1, L"PROGRAM_NAME");
  const DWORD error = GetLastError();
  if (h == nullptr) return true;
  win::UniqueHandle handle(h);
  if (error == ERROR_ALREADY_EXISTS) return false;
  semaphore_ = std::move(handle);
  return true;
}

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

std::uint64_t SystemMemory::PhysicalBytes() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return 4ull << 30;  // a machine of today's least
  return status.ullTotalPhys;
}

ScreenSize SystemDesktop::VirtualScreen() {
  const int w = GetSystemMetrics(SM_CXVIRTUALSCREEN), h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  if (w > 0 && h > 0) return {w, h};
  return PrimaryScreen();
}

ScreenSize SystemDesktop::PrimaryScreen() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

ScreenSize SystemDesktop::WorkArea() {
  RECT r{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) return PrimaryScreen();
  return {r.right - r.left, r.bottom - r.top};
}

int SystemDesktop::DisplayDepth() {
  const win::ScreenDc screen;
  return GetDeviceCaps(screen.Get(), BITSPIXEL) * GetDeviceCaps(screen.Get(), PLANES);
}

namespace {

constexpr UINT kIconId = 100;

// The record that names the icon: the window and the identifier.
NOTIFYICONDATAW IconRecord(HWND owner) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;  // this build's own structure, whatever its width
  data.hWnd = owner;
  data.uID = kIconId;
  return data;
}

// The tip as far as the record holds it, with its terminating zero.
void PutTip(NOTIFYICONDATAW& data, const std::string& tip) {
  const std::wstring text = win::Wide(tip).substr(0, std::size(data.szTip) - 1);
  text.copy(data.szTip, text.size());
}

}  // namespace

bool ShellNotificationIcon::Add(const std::string& tip) {
  if (Shown()) return true;
  const HWND owner = owner_ ? owner_() : nullptr;
  if (!owner) return false;
  if (!icon_) {
    // The program's own icon at the size the system asks for in its notification area.
    icon_ = win::LoadProgramIcon(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
  }
  NOTIFYICONDATAW data = IconRecord(owner);
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = win::kIconMessage;
  data.hIcon = icon_.Get();
  PutTip(data, tip);
  if (!Shell_NotifyIconW(NIM_ADD, &data)) return false;
  shownBy_ = owner;
  return true;
}

void ShellNotificationIcon::AddAgain(const std::string& tip) {
  if (!Shown()) return;
  shownBy_ = nullptr;  // the old area and its icon are gone
  Add(tip);
}

void ShellNotificationIcon::SetTip(const std::string& tip) {
  if (!Shown()) return;
  NOTIFYICONDATAW data = IconRecord(shownBy_);
  data.uFlags = NIF_TIP;
  PutTip(data, tip);
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

void ShellNotificationIcon::Remove() {
  if (!Shown()) return;
  NOTIFYICONDATAW data = IconRecord(shownBy_);
  Shell_NotifyIconW(NIM_DELETE, &data);
  shownBy_ = nullptr;
}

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

bool SystemSleeper::Sleep(int milliseconds, const SecondsLeft& secondsLeft) {
  cancelled_ = false;
  const DWORD wait = static_cast<DWORD>(milliseconds < 0 ? 0 : milliseconds);
  // The wait counts from the command that asked for it (the click, the key, the menu's
  // item): the time the program took to hide its windows since then is part of it. A
  // message time further back than that is not the command's: the wait is then whole.
  constexpr DWORD kCommandJustGiven = 10000;
  const DWORD since = GetTickCount() - static_cast<DWORD>(GetMessageTime());
  const DWORD still = since < wait ? wait - since : since < wait + kCommandJustGiven ? 0 : wait;
  const ULONGLONG end = GetTickCount64() + still;
  ULONGLONG told = 0;  // the seconds left last told
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop that waits for it
        return false;
      }
      // A click, a key, a timer's tick or the capture key now would run a command while
      // the capture waits: they are dropped, as a blocking wait would have held them and
      // the capture made them stale. Painting and the icon (which may cancel) go through.
      if (msg.message == WM_PAINT || msg.message == win::kIconMessage) DispatchMessageW(&msg);
      if (cancelled_) return false;
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return true;
    const ULONGLONG left = end - now;
    const ULONGLONG seconds = (left + 999) / 1000;
    if (secondsLeft && seconds != told) {
      told = seconds;
      secondsLeft(static_cast<int>(seconds));
      if (cancelled_) return false;
    }
    // Up to the next whole second, when the count is told.
    const ULONGLONG until = secondsLeft ? left - (seconds - 1) * 1000 : left;
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(until < 0x7FFFFFFF ? until : 0x7FFFFFFF), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  }
}

}  // namespace platform::win32
