// The wait before a capture. Nothing else of the program runs meanwhile: no command, no
// timer, no key. It still answers the system (its windows paint, other programs' calls
// are taken, so it is never seen as not responding), and the notification icon's clicks
// reach the main window, which may cancel it.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

class Sleeper {
 public:
  virtual ~Sleeper() = default;
  // Told the whole seconds still to wait, rounded up: when the wait begins and each time
  // the count goes down, down to 1.
  using SecondsLeft = std::function<void(int seconds)>;
  // True once the time has passed; false when cancelled (or the program was told to end).
  virtual bool Sleep(int milliseconds, const SecondsLeft& secondsLeft) = 0;
  // A pause of the given length from now, as a capture that watches the screen takes
  // between its looks; the same input is let through. False when cancelled.
  virtual bool Pause(int milliseconds) { return Sleep(milliseconds, {}); }
  // Ends the running wait early; called from what the wait lets through.
  virtual void Cancel() = 0;
  // The time by which waits are measured, in milliseconds from an arbitrary start.
  virtual std::int64_t Milliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace platform
