#include "timer.h"

#include "dispatch.h"

namespace ui {

Timer::Timer(Form& owner, std::string name, bool enabled, int intervalMs)
    : Component(owner, std::move(name)), enabled_(enabled), interval_(intervalMs) {}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  NotifyPeer(Property::Enabled);
}

void Timer::SetInterval(int intervalMs) {
  if (intervalMs == interval_) return;
  interval_ = intervalMs;
  NotifyPeer(Property::Interval);
}

void Timer::NotifyPeer(Property property) {
  // A timer the system would not start must not pass for a running one (a sequence would
  // wait for ever for its ticks): it stands disabled before the failure goes on.
  try {
    Notify(property);
  } catch (...) {
    enabled_ = false;
    throw;
  }
}

void Timer::Tick() {
  if (!Running()) return;
  Dispatch([&] {
    if (OnTimer) OnTimer();
  });
}

}  // namespace ui
