// A timer. Enabling a disabled timer starts its period afresh; enabling an enabled one or
// giving it the interval it has changes nothing; another interval while enabled starts
// the period afresh; an interval of 0 never ticks. A failure in the tick handler goes to
// the default failure handler and the timer goes on. A timer the system refuses to start
// is left disabled, and the refusal goes on to the caller.
#pragma once
#include <functional>

#include "component.h"

namespace ui {

class Timer : public Component {
 public:
  Timer(Form& owner, std::string name, bool enabled, int intervalMs);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int Interval() const { return interval_; }
  void SetInterval(int intervalMs);
  // Whether it ticks at all: enabled with a positive interval.
  bool Running() const { return enabled_ && interval_ > 0; }

  std::function<void()> OnTimer;
  // One period has passed (the peer or a test clock calls it).
  void Tick();

 private:
  void NotifyPeer(Property property);
  bool enabled_;
  int interval_;
};

}  // namespace ui
