#include "primary_dpi.h"

#include <windows.h>
#include <shellscalingapi.h>

namespace ui::win32 {

int PrimaryDpi() {
  UINT x = 0, y = 0;
  const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  if (SUCCEEDED(GetDpiForMonitor(primary, MDT_EFFECTIVE_DPI, &x, &y)) && x != 0) return static_cast<int>(x);
  return static_cast<int>(GetDpiForSystem());
}

}  // namespace ui::win32
