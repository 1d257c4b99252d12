// The screens, in their own pixels: the virtual desktop that spans every monitor, the
// primary screen's work area, and the display's colour depth.
#pragma once

namespace platform {

struct ScreenSize {
  int width = 0, height = 0;
};

class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual ScreenSize VirtualScreen() = 0;
  // The part of the primary screen that windows may cover (without the taskbar).
  virtual ScreenSize WorkArea() = 0;
  virtual int DisplayDepth() = 0;  // bits per pixel
};

}  // namespace platform
