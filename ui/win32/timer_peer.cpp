#include "timer_peer.h"

namespace ui::win32 {

TimerPeer::TimerPeer(Timer& timer, TimerWindow& timers) : timer_(timer), timers_(timers) {
  if (timer_.Running()) timers_.Start(timer_);
}

TimerPeer::~TimerPeer() { timers_.Stop(timer_); }

void TimerPeer::Changed(Property) {
  timers_.Stop(timer_);
  if (timer_.Running()) timers_.Start(timer_);
}

}  // namespace ui::win32
