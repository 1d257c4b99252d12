// A check box: a caption and a checked state.
#pragma once
#include <functional>

#include "control.h"

namespace ui {

class CheckBox : public Control {
 public:
  std::unique_ptr<Peer> MakePeer(PeerFactory& factory) override { return factory.Make(*this); }
  using Control::Control;
  bool Checked() const { return checked_; }
  void SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    Notify(Property::Checked);
  }
  // A click by the user toggles the state.
  void Click() { SetChecked(!checked_); }

 private:
  bool checked_ = false;
};

}  // namespace ui
