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
