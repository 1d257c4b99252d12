#include "menu_peer.h"

#include "win32/wide_string.h"

namespace ui::win32 {

using win::Wide;

int MenuIds::IdOf(MenuItem* item) {
  const auto it = ids_.find(item);
  if (it != ids_.end()) return it->second;
  const int id = next_++;
  ids_[item] = id;
  items_[id] = item;
  return id;
}

MenuItem* MenuIds::ItemOf(int id) const {
  const auto it = items_.find(id);
  return it == items_.end() ? nullptr : it->second;
}

win::UniqueMenu MenuIds::Build(const MenuItems& items, bool popup) {
  win::UniqueMenu menu(popup ? CreatePopupMenu() : CreateMenu());
  for (MenuItem* item : items.Items()) {
    if (item->IsSeparator()) {
      AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const UINT state = item->Enabled() ? MF_ENABLED : MF_GRAYED;
    const std::wstring caption = win::Wide(item->Caption());
    if (!item->Items().empty()) {
      win::UniqueMenu sub = Build(*item, true);
      AppendMenuW(menu.Get(), MF_POPUP | state, reinterpret_cast<UINT_PTR>(sub.Release()), caption.c_str());
    } else {
      AppendMenuW(menu.Get(), MF_STRING | state, static_cast<UINT_PTR>(IdOf(item)), caption.c_str());
    }
  }
  return menu;
}

MenuBarPeer::MenuBarPeer(MainMenu& menu, HWND window, MenuIds& ids) : menu_(menu), window_(window), ids_(ids) {
  Attach();
}

void MenuBarPeer::Attach() {
  win::UniqueMenu bar = ids_.Build(menu_, false);
  const HMENU old = GetMenu(window_);
  SetMenu(window_, bar.Release());  // the window owns its menu bar from here on
  if (old) DestroyMenu(old);
  DrawMenuBar(window_);
}

void MenuBarPeer::Changed(Property property) {
  if (property == Property::Menu) Attach();
}

}  // namespace ui::win32
