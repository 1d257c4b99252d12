#include "timer.h"

#include "dispatch.h"

namespace ui {

Timer::Timer(Form& owner, std::string name, bool enabled, int intervalMs)
    : Component(owner, std::move(name)), enabled_(enabled), interval_(intervalMs) {}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Notify(Property::Enabled);
}

void Timer::SetInterval(int intervalMs) {
  if (intervalMs == interval_) return;
  interval_ = intervalMs;
  Notify(Property::Interval);
}

void Timer::Tick() {
  if (!Running()) return;
  Dispatch([&] {
    if (OnTimer) OnTimer();
  });
}

}  // namespace ui
