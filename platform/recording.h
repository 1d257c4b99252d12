// What a recording asks of the system while it runs: marks on the screen around the area
// recorded, a thin frame just outside it and a bar beside it with the time and a button
// to stop, none of them ever inside the area; and whether what is recorded is still
// there.
#pragma once
#include <memory>
#include <string>

#include "imaging/rect.h"

namespace platform {

class RecordingMarks {
 public:
  // Taken off the screen when destroyed.
  virtual ~RecordingMarks() = default;
  // The bar's time.
  virtual void ShowTime(const std::string& elapsed) = 0;
  // The bar's "Detener" pressed since the marks went up.
  virtual bool StopAsked() = 0;
  // The window recorded closed or hidden, or the monitor recorded (or every monitor the
  // region was on) gone.
  virtual bool Gone() = 0;
};

class Recording {
 public:
  virtual ~Recording() = default;
  // The marks around the area of the screen, in its pixels. What is recorded is found
  // when they go up: a shown window of another program whose grab is the area, else a
  // monitor that is the area, else the region.
  virtual std::unique_ptr<RecordingMarks> Around(const imaging::Rect& area) = 0;
};

}  // namespace platform
