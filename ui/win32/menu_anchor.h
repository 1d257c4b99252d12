// A window the user cannot see (fully transparent, one pixel, no task bar button) that
// holds the keyboard for a popup menu while every window of the program is hidden. It is
// owned by the main window: a shell that gives buttons to tool windows as well (Wine's)
// gives none to an owned one.
#pragma once
#include <windows.h>

#include <functional>

#include "native_window.h"

namespace ui::win32 {

class MenuAnchor : public NativeWindow {
 public:
  explicit MenuAnchor(HWND owner);
  // Opens the menu at the point, and runs the command of the item chosen, if any, while
  // the anchor is still shown.
  void Open(HMENU menu, int x, int y, const std::function<void(int id)>& command);

 protected:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void HoldKeyboard(bool on);

  static constexpr UINT_PTR kAskAgain = 1;
  bool holding_ = false;
};

}  // namespace ui::win32
