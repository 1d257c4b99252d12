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
// loop comes round to it: until then the screen shows those rows as they were. A parent
// painted first may leave its children due for painting only then: the window and all its
// children are watched until none is due, and a message sent to it returns after the
// paint under way is done.
bool DueForPainting(HWND window) {
  if (GetUpdateRect(window, nullptr, FALSE)) return true;
  bool due = false;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM found) {
        if (!GetUpdateRect(child, nullptr, FALSE)) return TRUE;
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&due));
  return due;
}

bool Painted(HWND window) {
  const ULONGLONG end = GetTickCount64() + kWaitMs;
  DWORD_PTR ignored = 0;
  do {
    while (DueForPainting(window)) {
      if (GetTickCount64() >= end) return false;
      Sleep(1);
    }
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kWaitMs, &ignored)) return false;
  } while (DueForPainting(window) && GetTickCount64() < end);
  return true;
}

}  // namespace

void WheelScroller::WaitPainted() { Painted(top_); }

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
