// The blocking wait before a capture: nothing else of the program runs meanwhile.
#pragma once

namespace platform {

class Sleeper {
 public:
  virtual ~Sleeper() = default;
  virtual void Sleep(int milliseconds) = 0;
};

}  // namespace platform
