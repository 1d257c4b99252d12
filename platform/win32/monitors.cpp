// The monitors and the pointer, as the system gives them at the moment of asking: a
// monitor added, removed or moved is seen by the next question, and nothing is kept.
#include <windows.h>

#include "system_services.h"

namespace platform::win32 {

namespace {

ScreenRect RectOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info))
    reinterpret_cast<std::vector<Monitor>*>(list)->push_back(
        {RectOf(info.rcMonitor), (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  return TRUE;
}

}  // namespace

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

ScreenRect SystemDesktop::MonitorAt(ScreenPoint point) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(MonitorFromPoint({point.x, point.y}, MONITOR_DEFAULTTONEAREST), &info))
    return RectOf(info.rcMonitor);
  const ScreenSize primary = PrimaryScreen();
  return {0, 0, primary.width, primary.height};
}

ScreenPoint SystemDesktop::Pointer() {
  POINT p{};
  GetCursorPos(&p);
  return {p.x, p.y};
}

}  // namespace platform::win32
