// Menus: a main menu bar or a popup menu, holding items that may hold items in turn.
// A caption of "-" is a separator line. Items are fields of the form that owns the menu
// and live as long as it; the form puts them in place, in menu order, when it is made.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "component.h"
#include "shortcut.h"

namespace ui {

class MenuItem;

// What holds menu items: a menu or an item with a submenu.
class MenuItems {
 public:
  const std::vector<MenuItem*>& Items() const { return items_; }
  void Add(MenuItem& item);
  // The item this is, or null for a menu.
  virtual MenuItem* AsItem() { return nullptr; }
  // The menu this belongs to (itself for a menu).
  virtual Component& Menu() = 0;

 protected:
  ~MenuItems() = default;

 private:
  std::vector<MenuItem*> items_;
};

class MenuItem : public MenuItems {
 public:
  MenuItem(std::string name, std::string caption, bool enabled = true);
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  bool IsSeparator() const { return caption_ == "-"; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // The key shown after the caption; a main menu's item is chosen by it (ShortCutPressed).
  ShortCut GetShortCut() const { return shortCut_; }
  void SetShortCut(ShortCut shortCut);
  // Another key that chooses it, not shown.
  ShortCut GetSecondShortCut() const { return secondShortCut_; }
  void SetSecondShortCut(ShortCut shortCut) { secondShortCut_ = shortCut; }
  // Its key held down chooses it again at each of the keyboard's repeats (a step through
  // a history); otherwise once (a second paste would take the first one's place).
  bool RepeatsWhenHeld = false;
  // Its key chooses it also while a text box has the keyboard (where otherwise the key is
  // the box's: Ctrl+C and Ctrl+V copy and paste its text, as everywhere in Windows).
  bool OverTextBoxes = false;
  // Its key (a plain letter) chooses it only while a picture has the keyboard; anywhere
  // else the letter is typed.
  bool OnlyOverPicture = false;
  // The item and every item it is in are enabled.
  bool Reachable() const;
  Component& Menu() override { return parent_->Menu(); }
  MenuItem* AsItem() override { return this; }
  MenuItem* Parent() const { return parent_ ? parent_->AsItem() : nullptr; }

  // A choice by the user; for an item with a submenu, its submenu opening (where the
  // handler sets its items' state).
  std::function<void()> OnClick;
  // A choice by the user, through the application's dispatch.
  void Click();

 private:
  friend class MenuItems;
  void Changed();
  MenuItems* parent_ = nullptr;
  std::string name_;
  std::string caption_;
  bool enabled_;
  ShortCut shortCut_;
  ShortCut secondShortCut_;
};

class MainMenu : public Component, public MenuItems {
 public:
  using Component::Component;
  Component& Menu() override { return *this; }
  // An item's state changed: the peer rebuilds what it shows.
  void ItemChanged() const { Notify(Property::Menu); }
  // A key pressed in the menu's window: the submenus that hold an item of that key open
  // (their handlers set its state), and the item is chosen if it can be. True when an
  // item has the key, chosen or not. A key held down (`repeat`) chooses only an item that
  // repeats; in a text box (`inTextBox`) only an item over text boxes has a key at all,
  // and only over a picture that has the keyboard (`overPicture`) an item that asks for it.
  bool ShortCutPressed(ShortCut shortCut, bool repeat = false, bool inTextBox = false, bool overPicture = false);
};

class PopupMenu : public Component, public MenuItems {
 public:
  using Component::Component;
  Component& Menu() override { return *this; }
  void ItemChanged() const { Notify(Property::Menu); }
  // Shows the menu at a point of the screen (in its pixels); returns when it is closed.
  void Popup(int x, int y);
  // The same where the mouse pointer is.
  void PopupAtPointer();
};

}  // namespace ui
