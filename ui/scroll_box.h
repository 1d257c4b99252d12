// A scroll box: a sunken container that scrolls its content when the content is larger
// than the box (the peer, which knows the children's sizes in pixels, shows scroll bars
// then).
#pragma once
#include "control.h"

namespace ui {

class ScrollBox : public Control {
 public:
  using Control::Control;
};

}  // namespace ui
