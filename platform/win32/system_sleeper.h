// The wait before a capture on Windows.
#pragma once
#include "platform/sleeper.h"

namespace platform::win32 {

// Waits with the messages of the thread taken and dropped, but for painting and the
// notification icon's (calls from other threads and programs are answered as they come).
// The wait runs from the time of the message being handled, the command that asked for it.
class SystemSleeper : public Sleeper {
 public:
  bool Sleep(int milliseconds, const SecondsLeft& secondsLeft) override;
  // Whole, whenever the command was given.
  bool Pause(int milliseconds) override;
  void Cancel() override { cancelled_ = true; }

 private:
  bool WaitUntil(unsigned long long end, const SecondsLeft& secondsLeft);
  bool cancelled_ = false;
};

}  // namespace platform::win32
