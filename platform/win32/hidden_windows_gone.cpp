// Waiting for the screen to lose the windows the program has just hidden. Hiding a window
// only marks what it covered as due for painting; the programs behind it paint that when
// their own loops come round to it, and a composing desktop shows the change at its next
// frame. A grab taken before then still shows the hidden window, or half of it.
#include <windows.h>
#include <dwmapi.h>

#include <vector>

#include "system_services.h"

namespace platform::win32 {

namespace {

// Enough for a program that paints at all; a program that does not answer is not
// waited for longer.
constexpr ULONGLONG kLongest = 1000;
constexpr UINT kAnswerWithin = 200;

// The visible top-level windows of every program, and the desktop behind them.
std::vector<HWND> WindowsOnScreen() {
  std::vector<HWND> windows{GetDesktopWindow()};
  EnumWindows(
      [](HWND window, LPARAM list) {
        if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

bool AnyDueForPainting(const std::vector<HWND>& windows) {
  for (const HWND window : windows)
    if (GetUpdateRect(window, nullptr, FALSE)) return true;
  return false;
}

}  // namespace

void SystemDesktop::WaitForHiddenWindowsGone() {
  const ULONGLONG end = GetTickCount64() + kLongest;
  const std::vector<HWND> windows = WindowsOnScreen();
  while (AnyDueForPainting(windows) && GetTickCount64() < end) ::Sleep(5);
  // Each program has run its loop once after painting, which is when it hands what it
  // painted to the screen.
  for (const HWND window : windows) {
    DWORD_PTR ignored = 0;
    if (GetTickCount64() >= end) break;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kAnswerWithin, &ignored);
  }
  BOOL composed = FALSE;
  if (SUCCEEDED(DwmIsCompositionEnabled(&composed)) && composed) DwmFlush();
}

}  // namespace platform::win32
