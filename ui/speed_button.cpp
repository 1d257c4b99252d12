/*
 * Clicking a button of a group raises the others under the same parent before OnClick runs.
 */
#include "speed_button.h"

#include "dispatch.h"

namespace ui {

void SpeedButton::SetDown(bool down) {
  if (down == down_) return;
  down_ = down;
  // The calls below pass false and so skip this loop, which ends the recursion after one level.
  if (down_ && GroupIndex != 0 && Parent())
    for (Control* c : Parent()->Children())
      if (auto* other = dynamic_cast<SpeedButton*>(c); other && other != this && other->GroupIndex == GroupIndex)
        other->SetDown(false);
  Notify(Property::Checked);
}

void SpeedButton::Click() {
  if (!Enabled()) return;
  if (GroupIndex != 0) SetDown(true);
  Dispatch([&] {
    if (OnClick) OnClick();
  });
}

}  // namespace ui
