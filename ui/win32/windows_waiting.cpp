#include "windows_waiting.h"

namespace ui::win32 {

WindowsWaiting::WindowsWaiting(HWND open, HWND back) : back_(back) {
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&disabled_));
  std::erase_if(disabled_, [open](HWND w) { return w == open || !IsWindowVisible(w) || !IsWindowEnabled(w); });
  for (HWND w : disabled_) EnableWindow(w, FALSE);
}

WindowsWaiting::~WindowsWaiting() {
  for (HWND w : disabled_) EnableWindow(w, TRUE);
  if (back_ && IsWindowVisible(back_)) {
    SetActiveWindow(back_);
    SetForegroundWindow(back_);
  }
}

}  // namespace ui::win32
