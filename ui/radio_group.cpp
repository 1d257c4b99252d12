/*
 * A user's click goes through Dispatch into SetItemIndex, which changes the selection and runs
 * OnClick for clicks and code alike.
 */
#include "radio_group.h"

#include "dispatch.h"

namespace ui {

RadioGroup::RadioGroup(Control* parent, std::string name, std::vector<std::string> items, int designIndex)
    : Control(parent, std::move(name)), items_(std::move(items)), itemIndex_(designIndex) {}

void RadioGroup::SetItemIndex(int index) {
  // -1 clears the selection; other indexes out of range leave it as it is.
  if (index < -1 || index >= static_cast<int>(items_.size()) || index == itemIndex_) return;
  itemIndex_ = index;
  Notify(Property::ItemIndex);
  if (OnClick) OnClick();
}

void RadioGroup::ClickItem(int index) {
  if (!Enabled()) return;
  Dispatch([&] { SetItemIndex(index); });
}

}  // namespace ui
