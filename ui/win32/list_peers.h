// The system's list box and drop-down list for the window layer's list controls.
#pragma once
#include "control_peer.h"
#include "ui/list_box.h"

namespace ui::win32 {

class ListBoxPeer : public ControlPeer {
 public:
  ListBoxPeer(ListBox& list, Win32Backend& backend);
  ~ListBoxPeer() override;
  void Changed(Property property) override;
  void Rescale() override;
  void Command(WORD code) override;

 private:
  static LRESULT CALLBACK Keys(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
  void MirrorItems();
  void MirrorItemHeight();
  ListBox& list_;
};

class ComboBoxPeer : public ControlPeer {
 public:
  ComboBoxPeer(ComboBox& box, Win32Backend& backend);
  void Changed(Property property) override;
  void Command(WORD code) override;

 private:
  void MirrorItems();
  ComboBox& box_;
};

}  // namespace ui::win32
