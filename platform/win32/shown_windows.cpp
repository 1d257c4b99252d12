#include "shown_windows.h"

#include <dwmapi.h>

namespace platform::win32 {

namespace {

// Suspended apps of Windows 10 keep visible windows the compositor never draws; an
// overlay the pointer goes through shows nothing of its own.
bool Seen(HWND window) {
  if (!IsWindowVisible(window) || IsIconic(window)) return false;
  if (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) return false;
  DWORD cloaked = 0;
  return !(SUCCEEDED(DwmGetWindowAttribute(window, DWMWA_CLOAKED, &cloaked, sizeof cloaked)) && cloaked);
}

}  // namespace

imaging::Rect RectOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

std::optional<WindowBounds> BoundsOf(HWND window) {
  RECT r{};
  if (!window || !GetWindowRect(window, &r)) return std::nullopt;
  WindowBounds bounds{RectOf(r), std::nullopt};
  // Only a top-level window has a frame of the compositor's; without the compositor (or
  // before Windows Vista) the call fails and the rectangle stands.
  RECT frame{};
  if (GetAncestor(window, GA_ROOT) == window &&
      SUCCEEDED(DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &frame, sizeof frame)))
    bounds.visibleFrame = RectOf(frame);
  return bounds;
}

bool ShownWindowOfOthers(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process != GetCurrentProcessId() && window != GetShellWindow() && Seen(window);
}

}  // namespace platform::win32
