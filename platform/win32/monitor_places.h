// Where the small windows that stand beside a part of the screen go: the part's monitor,
// its scaling, and a place on another monitor when the part leaves no room on its own.
#pragma once
#include <windows.h>

#include <optional>

#include "imaging/rect.h"

namespace platform::win32 {

HMONITOR MonitorOf(const imaging::Rect& r);
// The monitor's effective DPI; 96 where the system gives none.
int DpiOf(HMONITOR monitor);
imaging::Rect AreaOf(HMONITOR monitor);
// The design's units at the DPI, in pixels.
inline int Scaled(int units, int dpi) { return MulDiv(units, dpi, 96); }
// A place of the size given at the top middle of a monitor other than `own`, off `avoid`
// (what the bar must never stand over); none where no other monitor has such a place.
std::optional<imaging::Rect> OnAnotherMonitor(HMONITOR own, int width, int height, const imaging::Rect& avoid);

}  // namespace platform::win32
