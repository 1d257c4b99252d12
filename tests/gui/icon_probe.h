// The program's notification icon as the shell knows it, read from outside.
#pragma once
#include <windows.h>
#include <shellapi.h>

// The record that names the icon: its window and number.
inline NOTIFYICONDATAW IconRecord(HWND owner) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = owner;
  data.uID = 100;
  return data;
}

// Whether the shell holds the icon: only an existing icon can be modified.
inline bool IconShown(HWND owner) {
  NOTIFYICONDATAW data = IconRecord(owner);
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

// Where the shell draws the program's icon: the notification area is the right end of its
// tray window, and the program's icon, the only one, is its last.
inline POINT IconOnScreen() {
  const HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
  RECT r{};
  GetWindowRect(tray, &r);
  return {r.right - (GetSystemMetrics(SM_CXSMICON) + 4) / 2, (r.top + r.bottom) / 2};
}
