// What a scrolling capture asks of the system: the parts of the windows on the screen that
// scroll, for the user to choose among; a scroller for the part chosen; and the bar that
// shows the capture's progress beside the part and takes the user's word to end it.
#pragma once
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "imaging/rect.h"
#include "scroller.h"

namespace platform {

class ScrollingBar {
 public:
  // Closed when destroyed.
  virtual ~ScrollingBar() = default;
  // The bar's line: the height stitched so far, and how to end.
  virtual void Show(const std::string& text) = 0;
  // The user asked to end the capture (Escape, or a click on the bar) since it opened.
  virtual bool EndAsked() = 0;
};

// Where a bar of the size given goes beside the part on its monitor, `gap` off it: below,
// else above, else right of it, else left; none where it fits on no side.
inline std::optional<imaging::Rect> BarPlace(const imaging::Rect& part, int width, int height,
                                             const imaging::Rect& monitor, int gap) {
  const int left = std::clamp(part.left, monitor.left, std::max(monitor.left, monitor.right - width));
  const int top = std::clamp(part.top, monitor.top, std::max(monitor.top, monitor.bottom - height));
  const imaging::Rect sides[] = {
      {left, part.bottom + gap, left + width, part.bottom + gap + height},
      {left, part.top - gap - height, left + width, part.top - gap},
      {part.right + gap, top, part.right + gap + width, top + height},
      {part.left - gap - width, top, part.left - gap, top + height},
  };
  for (const imaging::Rect& side : sides)
    if (side.left >= monitor.left && side.top >= monitor.top && side.right <= monitor.right &&
        side.bottom <= monitor.bottom)
      return side;
  return std::nullopt;
}

class Scrolling {
 public:
  virtual ~Scrolling() = default;
  // In the order a hover finds them: for each shown window of the other programs, the
  // topmost first, the children of it that scroll, the innermost first, then the window.
  virtual std::vector<imaging::Rect> ScrollableParts() = 0;
  // The part of the screen chosen: the window under its middle (the innermost that
  // scrolls) is scrolled.
  virtual std::unique_ptr<Scroller> Over(const imaging::Rect& part) = 0;
  // Beside the part, never over it.
  virtual std::unique_ptr<ScrollingBar> BarBeside(const imaging::Rect& part) = 0;
};

}  // namespace platform
