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

void MenuIds::Choose(int id) const {
  if (MenuItem* item = ItemOf(id)) item->Click();
}

MenuItem* MenuIds::ItemOf(int id) const {
  const auto it = items_.find(id);
  return it == items_.end() ? nullptr : it->second;
}

namespace {

// The caption, and the item's key after a tab, which the system aligns right.
std::wstring TextOf(const MenuItem& item) {
  const std::string key = ShortCutText(item.GetShortCut());
  return win::Wide(key.empty() ? item.Caption() : item.Caption() + "\t" + key);
}

UINT StateOf(const MenuItem& item) { return item.Enabled() ? MF_ENABLED : MF_GRAYED; }

// The built menu has the items' shape: one entry for each, submenus where they have items.
bool SameShape(HMENU menu, const MenuItems& items) {
  if (GetMenuItemCount(menu) != static_cast<int>(items.Items().size())) return false;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    const MenuItem& item = *items.Items()[static_cast<std::size_t>(i)];
    const HMENU sub = GetSubMenu(menu, i);
    if ((sub != nullptr) != !item.Items().empty()) return false;
    if (sub && !SameShape(sub, item)) return false;
  }
  return true;
}

// The items' texts and states into the menu in place: a menu the user has open stays open,
// its highlight where it is. True when an entry changed.
bool Refresh(HMENU menu, const MenuItems& items) {
  bool changed = false;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    const MenuItem& item = *items.Items()[static_cast<std::size_t>(i)];
    if (item.IsSeparator()) continue;
    const UINT position = static_cast<UINT>(i);
    const UINT grey = StateOf(item);
    const UINT was = EnableMenuItem(menu, position, MF_BYPOSITION | grey);
    changed = changed || (was & MF_GRAYED) != grey;
    std::wstring text = TextOf(item);
    wchar_t shown[128] = {};
    GetMenuStringW(menu, position, shown, 128, MF_BYPOSITION);
    if (text != shown) {
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_STRING;
      info.dwTypeData = text.data();
      SetMenuItemInfoW(menu, position, TRUE, &info);
      changed = true;
    }
    if (const HMENU sub = GetSubMenu(menu, i)) Refresh(sub, item);
  }
  return changed;
}

MenuItem* ItemWithSubmenu(HMENU menu, const MenuItems& items, HMENU submenu) {
  for (int i = 0; i < GetMenuItemCount(menu) && i < static_cast<int>(items.Items().size()); ++i) {
    MenuItem* item = items.Items()[static_cast<std::size_t>(i)];
    const HMENU sub = GetSubMenu(menu, i);
    if (!sub) continue;
    if (sub == submenu) return item;
    if (MenuItem* inside = ItemWithSubmenu(sub, *item, submenu)) return inside;
  }
  return nullptr;
}

}  // namespace

win::UniqueMenu MenuIds::Build(const MenuItems& items, bool popup) {
  win::UniqueMenu menu(popup ? CreatePopupMenu() : CreateMenu());
  for (MenuItem* item : items.Items()) {
    if (item->IsSeparator()) {
      AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const UINT state = StateOf(*item);
    const std::wstring caption = TextOf(*item);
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
  if (property != Property::Menu) return;
  const HMENU bar = GetMenu(window_);
  if (!bar || !SameShape(bar, menu_)) {
    Attach();
    return;
  }
  // Only a change of the bar's own entries needs the bar drawn again.
  if (Refresh(bar, menu_)) DrawMenuBar(window_);
}

MenuItem* MenuBarPeer::ItemOpening(HMENU submenu) const {
  const HMENU bar = GetMenu(window_);
  return bar ? ItemWithSubmenu(bar, menu_, submenu) : nullptr;
}

}  // namespace ui::win32
