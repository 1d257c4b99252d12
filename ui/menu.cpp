/*
 * Carries a user's choice of a menu item, by click or by key, to the item's OnClick through
 * Dispatch, and reports state changes up the parent chain to the menu that holds the item. Add
 * sets the parent link on which reachability, submenu opening and those reports rest.
 */
#include "menu.h"

#include "application.h"
#include "dispatch.h"
#include "repaint_batch.h"

namespace ui {

void MenuItems::Add(MenuItem& item) {
  item.parent_ = this;
  items_.push_back(&item);
}

MenuItem::MenuItem(std::string name, std::string caption, bool enabled)
    : name_(std::move(name)), caption_(std::move(caption)), enabled_(enabled) {}

void MenuItem::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed();
}

void MenuItem::SetShortCut(ShortCut shortCut) {
  if (shortCut == shortCut_) return;
  shortCut_ = shortCut;
  Changed();
}

bool MenuItem::Reachable() const {
  for (const MenuItem* item = this; item; item = item->Parent())
    if (!item->Enabled()) return false;
  return true;
}

void MenuItem::Changed() {
  // Menu() goes through parent_, so an item not yet added must stop here; it has no menu to tell.
  if (!parent_) return;
  Component& menu = Menu();
  if (auto* bar = dynamic_cast<MainMenu*>(&menu)) bar->ItemChanged();
  if (auto* popup = dynamic_cast<PopupMenu*>(&menu)) popup->ItemChanged();
}

void MenuItem::Click() {
  if (!enabled_ || IsSeparator()) return;
  Dispatch([&] {
    if (OnClick) OnClick();
  });
}

namespace {

MenuItem* ItemOfKey(const MenuItems& items, ShortCut shortCut) {
  for (MenuItem* item : items.Items()) {
    // An item that holds others never matches by its own key; only its contents are searched. The
    // first match in menu order wins.
    if ((item->GetShortCut() == shortCut || item->GetSecondShortCut() == shortCut) && item->Items().empty())
      return item;
    if (MenuItem* inside = ItemOfKey(*item, shortCut)) return inside;
  }
  return nullptr;
}

// The submenus from the outermost in, as the mouse would open them.
void OpenSubmenusOf(MenuItem& item) {
  if (MenuItem* parent = item.Parent()) {
    OpenSubmenusOf(*parent);
    parent->Click();
  }
}

}  // namespace

bool MainMenu::ShortCutPressed(ShortCut shortCut, bool repeat, bool inTextBox, bool overPicture) {
  if (shortCut.key == Key::None) return false;
  MenuItem* item = ItemOfKey(*this, shortCut);
  if (!item || (inTextBox && !item->OverTextBoxes) || (item->OnlyOverPicture && !overPicture)) return false;
  // A held key still counts as used, so the caller does not pass it on.
  if (repeat && !item->RepeatsWhenHeld) return true;
  // The submenu handlers run before Reachable is asked, so it judges the state they have just set.
  OpenSubmenusOf(*item);
  if (item->Reachable()) item->Click();
  return true;
}

void PopupMenu::PopupAtPointer() {
  int x = 0, y = 0;
  Application::Instance().GetBackend().PointerPosition(x, y);
  Popup(x, y);
}

void PopupMenu::Popup(int x, int y) {
  FlushRepaints();
  Application::Instance().GetBackend().Popup(*this, x, y);
}

}  // namespace ui
