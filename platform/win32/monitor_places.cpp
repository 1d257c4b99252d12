#include "monitor_places.h"

#include <shellscalingapi.h>

namespace platform::win32 {

HMONITOR MonitorOf(const imaging::Rect& r) {
  const RECT area{r.left, r.top, r.right, r.bottom};
  return MonitorFromRect(&area, MONITOR_DEFAULTTONEAREST);
}

int DpiOf(HMONITOR monitor) {
  UINT x = 0, y = 0;
  if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y)) || x == 0) return 96;
  return static_cast<int>(x);
}

imaging::Rect AreaOf(HMONITOR monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  const RECT& m = info.rcMonitor;
  return {m.left, m.top, m.right, m.bottom};
}

std::optional<imaging::Rect> OnAnotherMonitor(HMONITOR own, int width, int height) {
  struct Search {
    HMONITOR own;
    std::optional<imaging::Rect> found;
  } search{own, std::nullopt};
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        if (monitor == s.own) return TRUE;
        s.found = AreaOf(monitor);
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (!search.found || search.found->Width() < width || search.found->Height() < height) return std::nullopt;
  const imaging::Rect& m = *search.found;
  const int left = m.left + (m.Width() - width) / 2;
  return imaging::Rect{left, m.top, left + width, m.top + height};
}

}  // namespace platform::win32
