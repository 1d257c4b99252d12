#include "user_input.h"

#include <gtest/gtest.h>

#include "win32/handles.h"

void WaitUntilIdle(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  const win::UniqueHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid));
  if (process) WaitForInputIdle(process.Get(), 10000);
}

namespace {

// One mouse event at a screen point, on the 0..65535 scale of the primary screen: a
// pointer moved apart from the event could be taken where it was before.
void SendAt(POINT p, DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(p.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(p.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof(INPUT));
}

}  // namespace

void MoveMouseTo(POINT to) { SendAt(to, MOUSEEVENTF_MOVE); }

void DoubleClickAt(POINT at) {
  const HWND window = WindowFromPoint(at);
  if (window) WaitUntilIdle(window);
  SendAt(at, MOUSEEVENTF_MOVE);
  Sleep(60);
  for (int i = 0; i < 2; ++i) {
    SendAt(at, MOUSEEVENTF_LEFTDOWN);
    SendAt(at, MOUSEEVENTF_LEFTUP);
  }
  Sleep(100);
}

void DragWithMouse(POINT from, POINT to, const std::function<void()>& beforeRelease) {
  for (const DWORD flag : {DWORD{MOUSEEVENTF_MOVE}, DWORD{MOUSEEVENTF_LEFTDOWN}}) {
    SendAt(from, flag);
    Sleep(60);
  }
  for (int i = 1; i <= 5; ++i) {
    SendAt(POINT{from.x + (to.x - from.x) * i / 5, from.y + (to.y - from.y) * i / 5}, MOUSEEVENTF_MOVE);
    Sleep(60);
  }
  beforeRelease();
  SendAt(to, MOUSEEVENTF_LEFTUP);
  Sleep(60);
}

void Click(HWND control) {
  if (control == nullptr || !IsWindowVisible(control)) {
    ADD_FAILURE() << "nothing to click there";
    return;
  }
  // The part of the control that shows: a child larger than its parent is cut at the
  // parent's edges.
  RECT r{};
  GetWindowRect(control, &r);
  for (HWND c = control; (GetWindowLongW(c, GWL_STYLE) & WS_CHILD) && GetParent(c); c = GetParent(c)) {
    RECT client{};
    GetClientRect(GetParent(c), &client);
    MapWindowPoints(GetParent(c), nullptr, reinterpret_cast<POINT*>(&client), 2);
    IntersectRect(&r, &r, &client);
  }
  WaitUntilIdle(control);
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  // Within the window, a group box lets the mouse through to what it frames, which this
  // look-up does not know; what is asked is that no other window lies over the point.
  const HWND hit = WindowFromPoint(POINT{x, y});
  if (GetAncestor(hit, GA_ROOT) != GetAncestor(control, GA_ROOT)) ADD_FAILURE() << "another window covers the control";
  ClickAt(POINT{x, y});
}

void ClickAt(POINT at) {
  for (const DWORD flag : {DWORD{MOUSEEVENTF_MOVE}, DWORD{MOUSEEVENTF_LEFTDOWN}, DWORD{MOUSEEVENTF_LEFTUP}}) {
    SendAt(at, flag);
    Sleep(100);
  }
}

