// A timer's native side: a system timer on the backend's message window, set afresh
// whenever the timer is enabled or given another interval.
#pragma once
#include "ui/peer.h"
#include "ui/timer.h"

namespace ui::win32 {

class Win32Backend;

class TimerPeer : public Peer {
 public:
  TimerPeer(Timer& timer, Win32Backend& backend);
  ~TimerPeer() override;
  void Changed(Property property) override;

 private:
  Timer& timer_;
  Win32Backend& backend_;
};

}  // namespace ui::win32
