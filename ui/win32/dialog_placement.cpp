#include "dialog_placement.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace ui::win32 {

namespace {

// The guard of the innermost dialog call running on this thread.
thread_local SystemDialogsInsideWorkArea* running = nullptr;

bool IsSystemDialog(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  return std::wstring_view(name) == L"#32770" && !(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD);
}

// One side of the window laid inside [low, high): moved in, and narrowed when larger
// and allowed to be.
void Fit(LONG& from, LONG& to, LONG low, LONG high, bool sizable) {
  if (sizable && to - from > high - low) to = from + (high - low);
  if (to > high) from -= to - high, to = high;
  if (from < low) to += low - from, from = low;
}

}  // namespace

void KeepInsideWorkArea(HWND window) {
  const HWND owner = GetWindow(window, GW_OWNER);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(owner ? owner : window, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  RECT r{};
  GetWindowRect(window, &r);
  const RECT was = r;
  const bool sizable = (GetWindowLongPtrW(window, GWL_STYLE) & WS_THICKFRAME) != 0;
  const RECT& work = monitor.rcWork;
  Fit(r.left, r.right, work.left, work.right, sizable);
  Fit(r.top, r.bottom, work.top, work.bottom, sizable);
  if (EqualRect(&r, &was)) return;
  SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE | (sizable ? 0 : SWP_NOSIZE));
}

void BringOntoAMonitor(HWND window) {
  RECT r{};
  if (IsIconic(window) || !GetWindowRect(window, &r)) return;
  const POINT middle{r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
  if (MonitorFromPoint(middle, MONITOR_DEFAULTTONULL)) return;
  KeepInsideWorkArea(window);
}

SystemDialogsInsideWorkArea::SystemDialogsInsideWorkArea()
    : hook_(SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId())), outer_(running) {
  running = this;
}

SystemDialogsInsideWorkArea::~SystemDialogsInsideWorkArea() {
  if (timer_) KillTimer(nullptr, timer_);
  running = outer_;
}

LRESULT CALLBACK SystemDialogsInsideWorkArea::Hook(int code, WPARAM wp, LPARAM lp) {
  const auto dialog = reinterpret_cast<HWND>(wp);
  SystemDialogsInsideWorkArea* self = running;
  if (code == HCBT_ACTIVATE && self && IsSystemDialog(dialog) &&
      std::find(self->seen_.begin(), self->seen_.end(), dialog) == self->seen_.end()) {
    self->seen_.push_back(dialog);
    self->waiting_.push_back(dialog);
    // A timer's tick comes once the queue is otherwise empty: after the dialog's own
    // laying out, which it does in messages of its own.
    if (!self->timer_) self->timer_ = SetTimer(nullptr, 0, 0, PlaceWaiting);
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

void CALLBACK SystemDialogsInsideWorkArea::PlaceWaiting(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  SystemDialogsInsideWorkArea* self = running;
  if (!self || self->timer_ != timer) return;
  self->timer_ = 0;
  for (const HWND dialog : std::exchange(self->waiting_, {}))
    if (IsWindow(dialog)) KeepInsideWorkArea(dialog);
}

}  // namespace ui::win32
