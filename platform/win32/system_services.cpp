#include "system_services.h"

#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "win32/handles.h"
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

void SystemSleeper::Sleep(int milliseconds) { ::Sleep(static_cast<DWORD>(milliseconds < 0 ? 0 : milliseconds)); }

}  // namespace platform::win32
