// The hidden window that system timers post to, and which timer each of its identifiers
// stands for.
#pragma once
#include <windows.h>

#include <map>

#include "native_window.h"
#include "ui/timer.h"

namespace ui::win32 {

class TimerWindow : public NativeWindow {
 public:
  TimerWindow();
  // Fails with the system's text when the system gives no timer.
  void Start(Timer& timer);
  // Nothing for a timer not running.
  void Stop(Timer& timer);

 protected:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  std::map<UINT_PTR, Timer*> timers_;
  std::map<Timer*, UINT_PTR> timerIds_;
  UINT_PTR nextTimerId_ = 1;
};

}  // namespace ui::win32
