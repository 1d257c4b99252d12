// The screens on Windows: the monitors, the pointer and the windows the screen shows, as
// the system gives them at the moment of asking (a monitor added, removed or moved is
// seen by the next question, and nothing is kept).
#pragma once
#include "platform/desktop.h"

namespace platform::win32 {

class SystemDesktop : public Desktop {
 public:
  ScreenSize VirtualScreen() override;
  ScreenSize WorkArea() override;
  int DisplayDepth() override;
  std::vector<Monitor> Monitors() override;
  imaging::Rect MonitorAt(imaging::Point point) override;
  imaging::Point Pointer() override;
  std::optional<WindowBounds> WindowUnderPointer() override;
  std::vector<imaging::Rect> TopWindows() override;
  void WaitForHiddenWindowsGone() override;
};

}  // namespace platform::win32
