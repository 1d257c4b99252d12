// Scrolling the part of another program's window that a scrolling capture takes, one
// step down at a time, in the way that part answers; and where the window says its
// content stands.
#pragma once
#include <optional>

namespace platform {

class Scroller {
 public:
  virtual ~Scroller() = default;
  // One step down. False when the part is gone: its window closed or moved.
  virtual bool StepDown() = 0;
  // How far the content is scrolled, where the window tells it: in the window's own
  // units, lines or pixels, larger further down.
  virtual std::optional<int> Position() = 0;
};

}  // namespace platform
