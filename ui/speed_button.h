// A flat tool button with a picture. Buttons of one group stay down one at a time; a
// group of 0 is a plain button.
#pragma once
#include <functional>

#include "control.h"
#include "imaging/picture.h"

namespace ui {

class SpeedButton : public Control {
 public:
  using Control::Control;
  imaging::Picture Glyph;
  int GroupIndex = 0;
  bool Down() const { return down_; }
  void SetDown(bool down);
  std::function<void()> OnClick;
  void Click();

 private:
  bool down_ = false;
};

}  // namespace ui
