#include "system_scrolling.h"

#include "scrollable_windows.h"
#include "scrolling_bar_window.h"
#include "wheel_scroller.h"

namespace platform::win32 {

namespace {

// Over no window that scrolls (a region of the desktop), nothing moves: the capture is
// its one screen.
class Still : public Scroller {
 public:
  bool StepDown(int) override { return true; }
  std::optional<int> Position() override { return std::nullopt; }
};

}  // namespace

std::vector<imaging::Rect> SystemScrolling::ScrollableParts() { return ScrollablePartsOnScreen(); }

std::unique_ptr<Scroller> SystemScrolling::Over(const imaging::Rect& part) {
  const POINT middle{part.left + part.Width() / 2, part.top + part.Height() / 2};
  const HWND window = ScrollableAt(middle);
  if (!window) return std::make_unique<Still>();
  // The keyboard to the program chosen, as a click on it would have given it: the user
  // may scroll by keys as well while it runs.
  SetForegroundWindow(GetAncestor(window, GA_ROOT));
  return std::make_unique<WheelScroller>(window, middle);
}

std::unique_ptr<ScrollingBar> SystemScrolling::BarBeside(const imaging::Rect& part) {
  return std::make_unique<ScrollingBarWindow>(part);
}

}  // namespace platform::win32
