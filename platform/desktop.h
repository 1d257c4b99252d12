// The screens, in their own pixels (rectangles and points of the screen are the pictures'
// own geometry): the virtual desktop that spans every monitor, the
// monitors themselves, the primary screen's work area, the display's colour depth, the
// pointer and the window under it.
#pragma once
#include <optional>
#include <vector>

#include "imaging/rect.h"

namespace platform {

struct ScreenSize {
  int width = 0, height = 0;
};

// One monitor's part of the virtual screen. The primary one has its top-left corner at
// 0,0; a monitor left of or above it has negative coordinates.
struct Monitor {
  imaging::Rect area;
  bool primary = false;
  bool operator==(const Monitor&) const = default;
};

// A window as the system places it. Since Windows 10 a window's rectangle takes in its
// resize borders, drawn invisible outside its visible frame; the desktop compositor
// knows the frame itself.
struct WindowBounds {
  imaging::Rect window;
  std::optional<imaging::Rect> visibleFrame;  // none where the compositor gives none
};

// What a grab of the window takes: its visible frame where the system gives one (no
// strips of what lies behind the invisible borders), else its rectangle.
inline imaging::Rect AreaToGrab(const WindowBounds& bounds) {
  if (bounds.visibleFrame && !bounds.visibleFrame->Empty()) return *bounds.visibleFrame;
  return bounds.window;
}

class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual ScreenSize VirtualScreen() = 0;
  // The part of the primary screen that windows may cover (without the taskbar).
  virtual ScreenSize WorkArea() = 0;
  virtual int DisplayDepth() = 0;  // bits per pixel
  // Every monitor as the system lays them out at this moment; never empty.
  virtual std::vector<Monitor> Monitors() = 0;
  // The monitor that holds the point; for a point between monitors, the nearest one.
  virtual imaging::Rect MonitorAt(imaging::Point point) = 0;
  virtual imaging::Point Pointer() = 0;
  // The innermost window under the pointer (a control when the pointer is over one); none
  // when there is no window there.
  virtual std::optional<WindowBounds> WindowUnderPointer() = 0;
  // The shown top-level windows of the other programs, in their order on the screen
  // (the topmost first), each as a grab of it takes it; not the desktop itself.
  virtual std::vector<imaging::Rect> TopWindows() = 0;
  // Returns once windows just hidden are off the screen: what they covered has been drawn
  // again by its programs (and composed, where the system composes the desktop). No
  // longer than that, and never long for a program that does not answer.
  virtual void WaitForHiddenWindowsGone() = 0;
};

}  // namespace platform
