// The scrolling capture's services on Windows: the parts that scroll found among the
// windows on the screen, the wheel sent to the one chosen, and the bar beside it.
#pragma once
#include "platform/scrolling.h"

namespace platform::win32 {

class SystemScrolling : public Scrolling {
 public:
  std::vector<imaging::Rect> ScrollableParts() override;
  std::unique_ptr<Scroller> Over(const imaging::Rect& part) override;
  std::unique_ptr<ScrollingBar> BarBeside(const imaging::Rect& part) override;
};

}  // namespace platform::win32
