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

bool WheelScroller::StepDown(int notches) {
  if (Gone()) return false;
  // Sent, so that a program that repaints as it scrolls shows the step when this returns;
  // one busy or hung is waited for a little only, and the settling wait that follows sees
  // what it does later.
  constexpr UINT kWaitMs = 250;
  const int delta = -WHEEL_DELTA * notches;
  DWORD_PTR ignored = 0;
  answered_ = SendMessageTimeoutW(window_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                                  MAKELPARAM(static_cast<WORD>(at_.x), static_cast<WORD>(at_.y)), SMTO_NORMAL, kWaitMs,
                                  &ignored) != 0;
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
