// A flat tool button with a picture. Buttons of one group stay down one at a time; a
// group of 0 is a plain button.
#pragma once
#include <functional>

#include "control.h"
#include "imaging/picture.h"

namespace ui {

class SpeedButton : public Control {
 public:
  std::unique_ptr<Peer> MakePeer(PeerFactory& factory) override { return factory.Make(*this); }
  using Control::Control;
  // The button's small picture, drawn for a square of the given side in pixels (a picture
  // of our own design, so that it is crisp at any display scaling).
  std::function<imaging::Picture(int side)> Glyph;
  int GroupIndex = 0;
  bool Down() const { return down_; }
  void SetDown(bool down);
  std::function<void()> OnClick;
  void Click();

 private:
  bool down_ = false;
};

}  // namespace ui
