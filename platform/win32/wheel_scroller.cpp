#include "wheel_scroller.h"

namespace platform::win32 {

WheelScroller::WheelScroller(HWND window, POINT at) : window_(window), top_(GetAncestor(window, GA_ROOT)), at_(at) {
  GetWindowRect(top_, &placed_);
}

bool WheelScroller::Gone() const {
  RECT now{};
  return !IsWindow(window_) || !IsWindowVisible(window_) || IsIconic(top_) || !GetWindowRect(top_, &now) ||
         EqualRect(&now, &placed_) == FALSE;
}

bool WheelScroller::StepDown() {
  if (Gone()) return false;
  // Posted, not sent: a program busy painting the last step is not waited for here, and
  // one that hangs does not hang the capture. The settling wait that follows sees it.
  PostMessageW(window_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(at_.x, at_.y));
  return true;
}

std::optional<int> WheelScroller::Position() {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS | SIF_RANGE | SIF_PAGE;
  if (!GetScrollInfo(window_, SB_VERT, &info) || info.nMax - info.nMin + 1 <= static_cast<int>(info.nPage))
    return std::nullopt;
  return info.nPos;
}

}  // namespace platform::win32
