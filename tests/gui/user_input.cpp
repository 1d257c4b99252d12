#include "user_input.h"

#include <gtest/gtest.h>

#include "win32/handles.h"

namespace {

// Until the program owning the window waits for input again (done with painting and
// with the last input), so that a press and its release reach the control together.
void WaitUntilIdle(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  const win::UniqueHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid));
  if (process) WaitForInputIdle(process.Get(), 10000);
}

}  // namespace

void Click(HWND control) {
  if (control == nullptr || !IsWindowVisible(control)) {
    ADD_FAILURE() << "nothing to click there";
    return;
  }
  RECT r{};
  GetWindowRect(control, &r);
  WaitUntilIdle(control);
  // Every event carries the point itself, on the 0..65535 scale of the primary screen:
  // a pointer moved apart from the press could be taken where it was before.
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  const LONG ax = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  const LONG ay = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  // Within the window, a group box lets the mouse through to what it frames, which this
  // look-up does not know; what is asked is that no other window lies over the point.
  const HWND hit = WindowFromPoint(POINT{x, y});
  if (GetAncestor(hit, GA_ROOT) != GetAncestor(control, GA_ROOT)) ADD_FAILURE() << "another window covers the control";
  const DWORD flags[] = {MOUSEEVENTF_MOVE, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
  for (const DWORD flag : flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = ax;
    input.mi.dy = ay;
    input.mi.dwFlags = flag | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(INPUT));
    Sleep(100);
  }
}

