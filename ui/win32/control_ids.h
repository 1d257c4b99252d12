// The identifiers the controls' windows are made with, a new one for each.
#pragma once

namespace ui::win32 {

class ControlIds {
 public:
  int Next() { return next_++; }

 private:
  int next_ = 1000;
};

}  // namespace ui::win32
