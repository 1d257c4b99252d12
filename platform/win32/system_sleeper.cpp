#include "system_sleeper.h"

#include <windows.h>

#include "win32/notification_message.h"

namespace platform::win32 {

bool SystemSleeper::Sleep(int milliseconds, const SecondsLeft& secondsLeft) {
  cancelled_ = false;
  const DWORD wait = static_cast<DWORD>(milliseconds < 0 ? 0 : milliseconds);
  // The wait counts from the command that asked for it (the click, the key, the menu's
  // item): the time the program took to hide its windows since then is part of it. A
  // message time further back than that is not the command's: the wait is then whole.
  constexpr DWORD kCommandJustGiven = 10000;
  const DWORD since = GetTickCount() - static_cast<DWORD>(GetMessageTime());
  const DWORD still = since < wait ? wait - since : since < wait + kCommandJustGiven ? 0 : wait;
  return WaitUntil(GetTickCount64() + still, secondsLeft);
}

bool SystemSleeper::Pause(int milliseconds) {
  cancelled_ = false;
  return WaitUntil(GetTickCount64() + static_cast<ULONGLONG>(milliseconds < 0 ? 0 : milliseconds), {});
}

bool SystemSleeper::WaitUntil(unsigned long long end, const SecondsLeft& secondsLeft) {
  ULONGLONG told = 0;  // the seconds left last told
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop that waits for it
        return false;
      }
      // A click, a key or a timer's tick now would run a command while the capture waits:
      // they are dropped, as a blocking wait would have held them and the capture made
      // them stale. Painting, the icon and the program's keys go through: the icon and
      // the recording key may end the wait, and the keys' handlers take no capture while
      // one waits.
      if (msg.message == WM_PAINT || msg.message == win::kIconMessage || msg.message == WM_HOTKEY)
        DispatchMessageW(&msg);
      if (cancelled_) return false;
    }
    // The shell may send the icon's message rather than post it: it is then handled inside
    // the look for messages, which finds none to return, and a short wait would be over
    // before the cancel was seen.
    if (cancelled_) return false;
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return true;
    const ULONGLONG left = end - now;
    const ULONGLONG seconds = (left + 999) / 1000;
    if (secondsLeft && seconds != told) {
      told = seconds;
      secondsLeft(static_cast<int>(seconds));
      if (cancelled_) return false;
    }
    // Up to the next whole second, when the count is told.
    const ULONGLONG until = secondsLeft ? left - (seconds - 1) * 1000 : left;
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(until < 0x7FFFFFFF ? until : 0x7FFFFFFF), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  }
}

}  // namespace platform::win32
