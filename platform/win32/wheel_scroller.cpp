#include "wheel_scroller.h"

namespace platform::win32 {

WheelScroller::WheelScroller(HWND window, POINT at) : window_(window), top_(GetAncestor(window, GA_ROOT)), at_(at) {
  GetWindowRect(top_, &placed_);
}

bool WheelScroller::Gone() {
  RECT now{};
  return !IsWindow(window_) || !IsWindowVisible(window_) || IsIconic(top_) || !GetWindowRect(top_, &now) ||
         EqualRect(&now, &placed_) == FALSE;
}

namespace {

// A program busy or hung is waited for this long only; the settling wait that follows
// sees what it does later.
constexpr UINT kWaitMs = 250;

// Most programs scroll what they show and paint the rows it uncovers later, when their
// loop comes round to it: until then the screen shows those rows as they were. Once
// nothing of the window waits for painting, a message sent to it returns after the paint
// under way is done.
bool Painted(HWND window) {
  const ULONGLONG end = GetTickCount64() + kWaitMs;
  while (GetUpdateRect(window, nullptr, FALSE)) {
    if (GetTickCount64() >= end) return false;
    Sleep(1);
  }
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kWaitMs, &ignored) != 0;
}

}  // namespace

void WheelScroller::WaitPainted() { Painted(window_); }

bool WheelScroller::StepDown(int notches) {
  if (Gone()) return false;
  // Sent, so that what the program does of it is under way when this returns.
  const int delta = -WHEEL_DELTA * notches;
  DWORD_PTR ignored = 0;
  if (SendMessageTimeoutW(window_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                          MAKELPARAM(static_cast<WORD>(at_.x), static_cast<WORD>(at_.y)), SMTO_NORMAL, kWaitMs, &ignored))
    Painted(window_);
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
