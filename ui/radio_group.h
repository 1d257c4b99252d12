// A radio group: a captioned box of items of which at most one is selected. Its click
// handler runs when the selection changes to another item, by the user or by code, and
// only then; the selection given at design time runs nothing.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "control.h"

namespace ui {

class RadioGroup : public Control {
 public:
  std::unique_ptr<Peer> MakePeer(PeerFactory& factory) override { return factory.Make(*this); }
  RadioGroup(Control* parent, std::string name, std::vector<std::string> items, int designIndex);

  const std::vector<std::string>& Items() const { return items_; }
  // The items in a grid, filled column by column: one column by default, as many rows
  // as the items need, or more to keep room for items to come.
  void SetColumns(int columns, int rows) {
    columns_ = columns < 1 ? 1 : columns;
    rows_ = rows;
  }
  int Columns() const { return columns_; }
  int Rows() const {
    const int count = static_cast<int>(items_.size());
    const int needed = (count + columns_ - 1) / columns_;
    return needed > rows_ ? needed : rows_;
  }
  int ItemIndex() const { return itemIndex_; }
  // An item may be greyed on its own, the others still offered; the user cannot choose
  // it, code still can.
  void SetItemEnabled(int index, bool enabled);
  bool ItemEnabled(int index) const {
    return index >= 0 && index < static_cast<int>(itemsEnabled_.size()) && itemsEnabled_[static_cast<std::size_t>(index)];
  }
  // Code selecting an item: runs OnClick when the item changes (even while disabled).
  // A failure in the handler goes to whoever set the item.
  void SetItemIndex(int index);

  std::function<void()> OnClick;
  // A click by the user on an item: the same rule, through the application's dispatch.
  void ClickItem(int index);

 private:
  std::vector<std::string> items_;
  std::vector<bool> itemsEnabled_;
  int itemIndex_;
  int columns_ = 1, rows_ = 0;
};

}  // namespace ui
