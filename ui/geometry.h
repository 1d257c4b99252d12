// Positions and sizes of controls, in design units of their parent's client area (pixels
// at 96 DPI; see dpi.h).
#pragma once

namespace ui {

struct Bounds {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Bounds&) const = default;
};

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

}  // namespace ui
