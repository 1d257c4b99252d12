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
