// Reading the program's real windows from outside: child controls, their places, menus,
// and pictures of the screen for a person to look at.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// The first visible top-level window of the process that `wanted` accepts, or null.
HWND VisibleWindowOf(DWORD pid, const std::function<bool(HWND)>& wanted);
// The screen's size, the task bar, and each visible top-level window of the process (class,
// caption, disabled, foreground): what a failure message needs to tell what was on screen.
std::string DescribeWindowsOf(DWORD pid);
// The first descendant of `parent` of the class whose text is `text`.
HWND FindChild(HWND parent, const std::wstring& className, const std::wstring& text);
// All descendants of the class, in the order the system lists them. Class names compare
// without regard to case (the system's own classes differ in case).
std::vector<HWND> ChildrenOfClass(HWND parent, const std::wstring& className);
std::wstring TextOf(HWND hwnd);
std::wstring ClassOf(HWND hwnd);
// A window's rectangle in the client coordinates of another window.
RECT RectIn(HWND hwnd, HWND reference);
// The descendant of the class whose rectangle holds the point of `parent`'s client area.
HWND ChildAt(HWND parent, const std::wstring& className, POINT client);
// Brings the window to the front and types the virtual keys, one after the other, as a
// user would (Wine keeps menus inside their process, so menus are driven by keyboard).
void PressKeys(HWND window, const std::vector<WORD>& keys);
// Whether the thread of the window is in menu mode (F10 took the menu bar).
bool InMenuMode(HWND window);
// The window of the window's thread that has the keyboard.
HWND FocusOf(HWND window);
// Opens the item of the main window's "Ayuda" menu that is `down` items below its first
// (1: About, 2: the thanks), with the keyboard.
void OpenHelpItem(HWND main, int down);
// Writes the screen to <folder>/<name>.png when the folder is named by
// KELVORA_SCREENSHOTS; does nothing otherwise.
void SaveScreenshot(const std::string& name);
