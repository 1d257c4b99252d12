/*
 * Finds the monitor an area lies on, its DPI and bounds, and the first other monitor with room for
 * a window clear of a given area.
 */
#include "monitor_places.h"

#include <shellscalingapi.h>

namespace platform::win32 {

HMONITOR MonitorOf(const imaging::Rect& r) {
  const RECT area{r.left, r.top, r.right, r.bottom};
  return MonitorFromRect(&area, MONITOR_DEFAULTTONEAREST);
}

int DpiOf(HMONITOR monitor) {
  UINT x = 0, y = 0;
  // A failed query counts as 96 DPI, the unscaled value.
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

std::optional<imaging::Rect> OnAnotherMonitor(HMONITOR own, int width, int height, const imaging::Rect& avoid) {
  struct Search {
    HMONITOR own;
    int width, height;
    imaging::Rect avoid;
    std::optional<imaging::Rect> found;
  } search{own, width, height, avoid, std::nullopt};
  // The callback runs before this call returns, so the local search outlives its use.
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        if (monitor == s.own) return TRUE;
        const imaging::Rect m = AreaOf(monitor);
        if (m.Width() < s.width || m.Height() < s.height) return TRUE;
        // Centred at the top edge: 400 wide on a monitor spanning 1920 to 3840 starts at 2680.
        const int left = m.left + (m.Width() - s.width) / 2;
        const imaging::Rect place{left, m.top, left + s.width, m.top + s.height};
        const imaging::Rect& a = s.avoid;
        // Strict comparisons let the place touch the avoided area's edge; an overlap passes on to
        // the next monitor.
        if (place.left < a.right && a.left < place.right && place.top < a.bottom && a.top < place.bottom) return TRUE;
        s.found = place;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace platform::win32
