// A scroll box: a sunken container that scrolls its content when the content is larger
// than the box (the peer shows scroll bars then).
#pragma once
#include "control.h"

namespace ui {

class ScrollBox : public Control {
 public:
  using Control::Control;
  // The area the children cover, from the box's top-left corner.
  Size ContentSize() const;
};

}  // namespace ui
