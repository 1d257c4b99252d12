// A label: one or more lines of text that take no input. It takes the size of its text,
// unless it is centred across the place it was given.
#pragma once
#include "control.h"

namespace ui {

class Label : public Control {
 public:
  using Control::Control;
  // Set at design time, before the window is made.
  bool Centred() const { return centred_; }
  void SetCentred(bool centred) { centred_ = centred; }

 private:
  bool centred_ = false;
};

}  // namespace ui
