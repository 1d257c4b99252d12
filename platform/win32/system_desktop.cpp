#include "system_desktop.h"

#include <windows.h>
#include <dwmapi.h>

#include <vector>

#include "shown_windows.h"
#include "win32/handles.h"

namespace platform::win32 {

namespace {

ScreenSize PrimaryScreen() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info))
    reinterpret_cast<std::vector<Monitor>*>(list)->push_back(
        {RectOf(info.rcMonitor), (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  return TRUE;
}

BOOL CALLBACK AddWindow(HWND window, LPARAM list) {
  if (!ShownWindowOfOthers(window)) return TRUE;
  if (const auto bounds = BoundsOf(window)) {
    const imaging::Rect area = AreaToGrab(*bounds);
    if (!area.Empty()) reinterpret_cast<std::vector<imaging::Rect>*>(list)->push_back(area);
  }
  return TRUE;
}

// Waiting for the screen to lose the windows the program has just hidden. Hiding a window
// only marks what it covered as due for painting; the programs behind it paint that when
// their own loops come round to it, and a composing desktop shows the change at its next
// frame. A grab taken before then still shows the hidden window, or half of it.

// Enough for a program that paints at all; a program that does not answer is not
// waited for longer.
constexpr ULONGLONG kLongest = 1000;
constexpr UINT kAnswerWithin = 200;

// The visible top-level windows of every program, and the desktop behind them.
std::vector<HWND> WindowsOnScreen() {
  std::vector<HWND> windows{GetDesktopWindow()};
  EnumWindows(
      [](HWND window, LPARAM list) {
        if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

bool AnyDueForPainting(const std::vector<HWND>& windows) {
  for (const HWND window : windows)
    if (GetUpdateRect(window, nullptr, FALSE)) return true;
  return false;
}

}  // namespace

ScreenSize SystemDesktop::VirtualScreen() {
  const int w = GetSystemMetrics(SM_CXVIRTUALSCREEN), h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  if (w > 0 && h > 0) return {w, h};
  return PrimaryScreen();
}

ScreenSize SystemDesktop::WorkArea() {
  RECT r{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) return PrimaryScreen();
  return {r.right - r.left, r.bottom - r.top};
}

int SystemDesktop::DisplayDepth() {
  const win::ScreenDc screen;
  return GetDeviceCaps(screen.Get(), BITSPIXEL) * GetDeviceCaps(screen.Get(), PLANES);
}

std::vector<Monitor> SystemDesktop::Monitors() {
  std::vector<Monitor> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  if (monitors.empty()) {
    // A system that answers nothing still has the screen it draws on.
    const ScreenSize primary = PrimaryScreen();
    monitors.push_back({{0, 0, primary.width, primary.height}, true});
  }
  return monitors;
}

imaging::Rect SystemDesktop::MonitorAt(imaging::Point point) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(MonitorFromPoint({point.x, point.y}, MONITOR_DEFAULTTONEAREST), &info))
    return RectOf(info.rcMonitor);
  const ScreenSize primary = PrimaryScreen();
  return {0, 0, primary.width, primary.height};
}

imaging::Point SystemDesktop::Pointer() {
  POINT p{};
  GetCursorPos(&p);
  return {p.x, p.y};
}

std::optional<WindowBounds> SystemDesktop::WindowUnderPointer() {
  POINT pointer{};
  GetCursorPos(&pointer);
  return BoundsOf(WindowFromPoint(pointer));
}

std::vector<imaging::Rect> SystemDesktop::TopWindows() {
  std::vector<imaging::Rect> windows;
  EnumWindows(AddWindow, reinterpret_cast<LPARAM>(&windows));  // the topmost first
  return windows;
}

void SystemDesktop::WaitForHiddenWindowsGone() {
  const ULONGLONG end = GetTickCount64() + kLongest;
  const std::vector<HWND> windows = WindowsOnScreen();
  while (AnyDueForPainting(windows) && GetTickCount64() < end) ::Sleep(5);
  // Each program has run its loop once after painting, which is when it hands what it
  // painted to the screen.
  for (const HWND window : windows) {
    DWORD_PTR ignored = 0;
    if (GetTickCount64() >= end) break;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kAnswerWithin, &ignored);
  }
  BOOL composed = FALSE;
  if (SUCCEEDED(DwmIsCompositionEnabled(&composed)) && composed) DwmFlush();
}

}  // namespace platform::win32
