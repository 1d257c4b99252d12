// Menus as the system shows them: a window's menu bar, brought up to date in place when
// an item's state changes (rebuilt when its items change), and popup menus built for
// each showing. Item identifiers map back to items.
#pragma once
#include <windows.h>

#include <map>

#include "win32/handles.h"
#include "ui/menu.h"
#include "ui/peer.h"

namespace ui::win32 {

class MenuIds {
 public:
  int IdOf(MenuItem* item);
  MenuItem* ItemOf(int id) const;
  // The item of the identifier clicked; nothing for an identifier of no item.
  void Choose(int id) const;
  // A menu of the items, submenus included.
  win::UniqueMenu Build(const MenuItems& items, bool popup);

 private:
  std::map<MenuItem*, int> ids_;
  std::map<int, MenuItem*> items_;
  int next_ = 100;
};

class MenuBarPeer : public Peer {
 public:
  MenuBarPeer(MainMenu& menu, HWND window, MenuIds& ids);
  void Changed(Property property) override;
  // The item whose submenu this is, or null.
  MenuItem* ItemOpening(HMENU submenu) const;

 private:
  void Attach();
  MainMenu& menu_;
  HWND window_;
  MenuIds& ids_;
};

}  // namespace ui::win32
