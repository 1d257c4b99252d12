// A label: one or more lines of text that take no input.
#pragma once
#include "control.h"

namespace ui {

class Label : public Control {
 public:
  using Control::Control;
};

}  // namespace ui
