#include "menu_anchor.h"

#include "ui/scope_exit.h"

namespace ui::win32 {

MenuAnchor::MenuAnchor(HWND owner) {
  CreateOwn(L"KelvoraMenuAnchor", WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_TOPMOST, WS_POPUP, L"", 0, 0, 1, 1, owner,
            nullptr);
  SetLayeredWindowAttributes(Hwnd(), 0, 0, LWA_ALPHA);
}

void MenuAnchor::Open(HMENU menu, int x, int y, const std::function<void(int id)>& command) {
  // The menu takes the keys, and closes when the user clicks elsewhere, only while a shown
  // window of ours is in front with the keyboard. The main window is hidden in the
  // notification area then, and a hidden window cannot take the keyboard (under Wine the
  // keys go on to the shell's window that was clicked), so a window of no visible size
  // at the pointer stands in for it while the menu is open.
  const HWND anchor = Hwnd();
  SetWindowPos(anchor, HWND_TOPMOST, x, y, 1, 1, SWP_SHOWWINDOW);
  // Gone after the command, also when it fails: a window it shows takes the keyboard over
  // from the stand-in, which under Wine moves the X server's focus along; had the
  // stand-in gone first, the focus would fall back to the desktop and stay there.
  const ScopeExit hide([anchor] { ShowWindow(anchor, SW_HIDE); });
  TakeMessageTimeNow(anchor);
  SetForegroundWindow(anchor);
  SetFocus(anchor);
  HoldKeyboard(true);
  const int id = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, anchor, nullptr);
  HoldKeyboard(false);  // the command's own windows take the keyboard now
  PostMessageW(anchor, WM_NULL, 0, 0);
  if (id != 0) command(id);
}

// While the menu is open the keyboard is asked for again now and then: under Wine the
// X server refuses a request stamped earlier than the shell's own move of the keyboard at
// the user's click, and the time Wine stamps ours with may lag behind.
void MenuAnchor::HoldKeyboard(bool on) {
  holding_ = on;
  if (on) {
    SetTimer(Hwnd(), kAskAgain, 150, nullptr);
  } else {
    KillTimer(Hwnd(), kAskAgain);
  }
}

LRESULT MenuAnchor::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  // Once the menu is closed, the first window of the command to take the keyboard (the
  // frozen screen, a dialog, a message) lets the stand-in go. Left in front, topmost, it
  // would keep the windows shown meanwhile (a recording's frame and bar) below whatever
  // the user clicks next, and stand over the icon that ends a recording.
  if (msg == WM_ACTIVATE && LOWORD(wp) == WA_INACTIVE && !holding_) {
    ShowWindow(Hwnd(), SW_HIDE);
    return 0;
  }
  if (msg == WM_TIMER && wp == kAskAgain) {
    // A tick already queued when the menu closed must not take the keyboard from the
    // command's own windows (its message box).
    if (!holding_) return 0;
    TakeMessageTimeNow(Hwnd());
    SetFocus(nullptr);
    SetFocus(Hwnd());
    return 0;
  }
  return NativeWindow::Handle(msg, wp, lp);
}

}  // namespace ui::win32
