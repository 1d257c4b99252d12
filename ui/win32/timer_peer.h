// A timer's native side: a system timer on the timer window, set afresh whenever the
// timer is enabled or given another interval.
#pragma once
#include "timer_window.h"
#include "ui/peer.h"
#include "ui/timer.h"

namespace ui::win32 {

class TimerPeer : public Peer {
 public:
  TimerPeer(Timer& timer, TimerWindow& timers);
  ~TimerPeer() override;
  void Changed(Property property) override;

 private:
  Timer& timer_;
  TimerWindow& timers_;
};

}  // namespace ui::win32
