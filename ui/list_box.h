// The window layer's lists of text entries: a list and a drop-down list.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "control.h"

namespace ui {

// Text entries, one of them (or none) selected: what a list and a drop-down list share.
class ItemList : public Control {
 public:
  using Control::Control;
  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items, int selected);
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);  // -1: none

 private:
  std::vector<std::string> items_;
  int itemIndex_ = -1;
};

// A list of text entries. Opening an entry (a double-click, or Enter on the selected one)
// is reported apart from selecting it.
class ListBox : public ItemList {
 public:
  std::unique_ptr<Peer> MakePeer(PeerFactory& factory) override { return factory.Make(*this); }
  using ItemList::ItemList;
  // The height of an entry in design units (0: the font's); set before the window shows.
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int units) { itemHeight_ = units; }

  // The entry opened by the user.
  std::function<void(int index)> OnOpen;
  // The user selects (from the peer, or a test).
  void SelectItem(int index) { SetItemIndex(index); }
  // The user opens the selected entry, through the application's dispatch.
  void OpenSelected();

 private:
  int itemHeight_ = 0;
};

// A drop-down list to choose one entry from; choosing reports the change.
class ComboBox : public ItemList {
 public:
  std::unique_ptr<Peer> MakePeer(PeerFactory& factory) override { return factory.Make(*this); }
  using ItemList::ItemList;
  std::function<void()> OnChange;
  // The user chooses an entry, through the application's dispatch.
  void ChooseItem(int index);
};

}  // namespace ui
