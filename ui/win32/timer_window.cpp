#include "timer_window.h"

#include "win32/system_error.h"

namespace ui::win32 {

TimerWindow::TimerWindow() { CreateOwn(L"KelvoraTimers", 0, 0, L"", 0, 0, 0, 0, HWND_MESSAGE, nullptr); }

LRESULT TimerWindow::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER) {
    const auto it = timers_.find(static_cast<UINT_PTR>(wp));
    if (it != timers_.end()) it->second->Tick();
    return 0;
  }
  return NativeWindow::Handle(msg, wp, lp);
}

void TimerWindow::Start(Timer& timer) {
  const UINT_PTR id = nextTimerId_++;
  // A timer that never ticks must not pass for a running one (a sequence would wait for
  // ever): the failure is the user's to see. Known by its identifier only once it runs;
  // its first tick comes through this thread's loop, later.
  if (!SetTimer(Hwnd(), id, static_cast<UINT>(timer.Interval()), nullptr)) win::FailWithLastError();
  timers_[id] = &timer;
  timerIds_[&timer] = id;
}

void TimerWindow::Stop(Timer& timer) {
  const auto it = timerIds_.find(&timer);
  if (it == timerIds_.end()) return;
  KillTimer(Hwnd(), it->second);
  timers_.erase(it->second);
  timerIds_.erase(it);
}

}  // namespace ui::win32
