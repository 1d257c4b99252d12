/*
 * Keeps the selection and each item's enabled state, and tells the peer only of real changes; a
 * user's click must find group and item enabled, then takes the same path as code.
 */
#include "radio_group.h"

#include "dispatch.h"

namespace ui {

RadioGroup::RadioGroup(Control* parent, std::string name, std::vector<std::string> items, int designIndex)
    : Control(parent, std::move(name)), items_(std::move(items)), itemsEnabled_(items_.size(), true), itemIndex_(designIndex) {}

void RadioGroup::SetItemEnabled(int index, bool enabled) {
  if (index < 0 || index >= static_cast<int>(items_.size()) || ItemEnabled(index) == enabled) return;
  itemsEnabled_[static_cast<std::size_t>(index)] = enabled;
  Notify(Property::Enabled);
}

void RadioGroup::SetItemIndex(int index) {
  // -1 passes as "none selected", so clearing a selection also runs OnClick.
  if (index < -1 || index >= static_cast<int>(items_.size()) || index == itemIndex_) return;
  itemIndex_ = index;
  Notify(Property::ItemIndex);
  if (OnClick) OnClick();
}

void RadioGroup::ClickItem(int index) {
  if (!Enabled() || !ItemEnabled(index)) return;
  Dispatch([&] { SetItemIndex(index); });
}

}  // namespace ui
