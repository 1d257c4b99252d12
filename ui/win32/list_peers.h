// The system's list box and drop-down list for the window layer's list controls.
#pragma once
#include "control_peer.h"
#include "ui/list_box.h"

namespace ui::win32 {

// What both system lists do alike: fill themselves with the entries and select one, with
// messages of their own kind.
class ItemListPeer : public ControlPeer {
 public:
  struct Messages {
    UINT reset, add, select, selected;
  };
  ItemListPeer(ItemList& list, const PeerContext& context, Messages messages)
      : ControlPeer(list, context), list_(list), messages_(messages) {}
  // While the window's own choice is taken, only its echo is held back: a handler that
  // fills the list anew is still shown.
  void Changed(Property property) override;

 protected:
  void MirrorItems();
  // The entry the user chose in the window.
  int ChosenInWindow() const;

 private:
  void MirrorSelection();
  ItemList& list_;
  Messages messages_;
};

class ListBoxPeer : public ItemListPeer {
 public:
  ListBoxPeer(ListBox& list, const PeerContext& context);
  ~ListBoxPeer() override;
  void Rescale() override;
  void Command(WORD code) override;

 private:
  static LRESULT CALLBACK Keys(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
  void MirrorItemHeight();
  ListBox& listBox_;
};

class ComboBoxPeer : public ItemListPeer {
 public:
  ComboBoxPeer(ComboBox& box, const PeerContext& context);
  void Command(WORD code) override;

 private:
  ComboBox& box_;
};

}  // namespace ui::win32
