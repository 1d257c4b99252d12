/*
 * Runs a backend timer while the Timer is running, stopping it before a restart because StartTimer
 * takes a new id each time.
 */
#include "timer_peer.h"

#include "win32_backend.h"

namespace ui::win32 {

TimerPeer::TimerPeer(Timer& timer, Win32Backend& backend) : timer_(timer), backend_(backend) {
  if (timer_.Running()) backend_.StartTimer(timer_);
}

TimerPeer::~TimerPeer() { backend_.StopTimer(timer_); }

void TimerPeer::Changed(Property) {
  backend_.StopTimer(timer_);
  if (timer_.Running()) backend_.StartTimer(timer_);
}

}  // namespace ui::win32
