// The small windows the program stands beside what it works on (the scrolling capture's
// bar, a recording's frame and bar): topmost tool windows owned by nothing, so no
// task-bar button, and never activated, so the program worked on keeps the keyboard.
// Their clicks are read from the buttons' state, since the program's waits let no input
// through.
#pragma once
#include <windows.h>

#include "win32/handles.h"

namespace platform::win32 {

// The class of such windows, registered once.
void RegisterMarkClass(const wchar_t* name, WNDPROC proc);
HWND CreateMarkWindow(const wchar_t* className);
// The marks' text: Tahoma bold of 9 points at the DPI.
win::GdiObject<HFONT> MarkFont(int dpi);
// The primary button down now (the right one where the buttons are swapped).
bool PrimaryDown();

}  // namespace platform::win32
