// Runs a test as on a display of the given depth; the process-wide depth is back as it
// was afterwards.
#pragma once
#include "imaging/display.h"

namespace testsupport {

class DisplayDepthScope {
 public:
  explicit DisplayDepthScope(int bitsPerPixel) : before_(imaging::DisplayDepth()) {
    imaging::SetDisplayDepth(bitsPerPixel);
  }
  ~DisplayDepthScope() { imaging::SetDisplayDepth(before_); }
  DisplayDepthScope(const DisplayDepthScope&) = delete;
  DisplayDepthScope& operator=(const DisplayDepthScope&) = delete;

 private:
  int before_;
};

}  // namespace testsupport
