/*
 * Both setters pass the index through Clamped, so the selection is a valid index or -1. User
 * actions reach OnOpen or OnChange through Dispatch.
 */
#include "list_box.h"

#include "dispatch.h"

namespace ui {

namespace {

// With 3 entries, 2 stays 2, while 3 and -5 both become -1.
int Clamped(int index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count ? index : -1; }

}  // namespace

void ItemList::SetItems(std::vector<std::string> items, int selected) {
  items_ = std::move(items);
  itemIndex_ = Clamped(selected, items_.size());
  Notify(Property::Items);
}

void ItemList::SetItemIndex(int index) {
  const int i = Clamped(index, items_.size());
  if (i == itemIndex_) return;
  itemIndex_ = i;
  Notify(Property::ItemIndex);
}

void ListBox::OpenSelected() {
  const int index = ItemIndex();
  if (index < 0) return;
  Dispatch([&] {
    if (OnOpen) OnOpen(index);
  });
}

void ComboBox::ChooseItem(int index) {
  // OnChange runs even when the entry chosen was already the selected one.
  SetItemIndex(index);
  Dispatch([&] {
    if (OnChange) OnChange();
  });
}

}  // namespace ui
