// Scrolling another program's window by the wheel: one notch down at a time, sent to the
// window as the system sends the wheel to the window under the pointer, with the point
// in the part. The pointer stays where the user has it, the keyboard focus too, and the
// user's own scrolling meanwhile goes where it always goes.
#pragma once
#include <windows.h>

#include "platform/scroller.h"

namespace platform::win32 {

class WheelScroller : public Scroller {
 public:
  // `window`: the one to scroll; `at`: the point of the screen the wheel turns over.
  WheelScroller(HWND window, POINT at);
  bool StepDown(int notches) override;
  bool Gone() override;
  void WaitPainted() override;
  std::optional<int> Position() override;

 private:

  HWND window_;
  HWND top_;
  POINT at_;
  RECT placed_{};  // the top-level window's rectangle at the start
};

}  // namespace platform::win32
