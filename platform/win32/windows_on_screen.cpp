// The windows the screen shows: the one under the pointer, and every top-level one in
// its order on the screen.
#include <windows.h>
#include <dwmapi.h>

#include "system_services.h"

namespace platform::win32 {

namespace {

ScreenRect ScreenRectOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

std::optional<WindowBounds> BoundsOf(HWND window) {
  RECT r{};
  if (!window || !GetWindowRect(window, &r)) return std::nullopt;
  WindowBounds bounds{ScreenRectOf(r), std::nullopt};
  // Only a top-level window has a frame of the compositor's; without the compositor (or
  // before Windows Vista) the call fails and the rectangle stands.
  RECT frame{};
  if (GetAncestor(window, GA_ROOT) == window &&
      SUCCEEDED(DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &frame, sizeof frame)))
    bounds.visibleFrame = ScreenRectOf(frame);
  return bounds;
}

// A window the user sees: shown, not minimised, not hidden by the compositor (the
// suspended apps of Windows 10 keep visible windows it never draws), and not one that the
// pointer goes through (an overlay that shows nothing of its own).
bool Seen(HWND window) {
  if (!IsWindowVisible(window) || IsIconic(window)) return false;
  if (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) return false;
  DWORD cloaked = 0;
  return !(SUCCEEDED(DwmGetWindowAttribute(window, DWMWA_CLOAKED, &cloaked, sizeof cloaked)) && cloaked);
}

BOOL CALLBACK AddWindow(HWND window, LPARAM list) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId() || window == GetShellWindow() || !Seen(window)) return TRUE;
  if (const auto bounds = BoundsOf(window)) {
    const ScreenRect area = AreaToGrab(*bounds);
    if (!area.Empty()) reinterpret_cast<std::vector<ScreenRect>*>(list)->push_back(area);
  }
  return TRUE;
}

}  // namespace

std::optional<WindowBounds> SystemDesktop::WindowUnderPointer() {
  POINT pointer{};
  GetCursorPos(&pointer);
  return BoundsOf(WindowFromPoint(pointer));
}

std::vector<ScreenRect> SystemDesktop::TopWindows() {
  std::vector<ScreenRect> windows;
  EnumWindows(AddWindow, reinterpret_cast<LPARAM>(&windows));  // the topmost first
  return windows;
}

}  // namespace platform::win32
