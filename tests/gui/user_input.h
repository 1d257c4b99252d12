// What a user does with the mouse, through the system's input.
#pragma once
#include <windows.h>

#include <functional>

// Until the program owning the window waits for input again (done with painting and
// with the last input), so that a press and its release reach the control together.
void WaitUntilIdle(HWND window);
// Clicks the middle of what shows of the window with the system's mouse, as a user does: a control that
// is disabled, hidden, covered or not where it should be does not get the click, and a
// missing or hidden one, or one under another window, fails the test at once.
void Click(HWND control);
// One click at a screen point.
void ClickAt(POINT at);
// Two clicks at a screen point within the system's double-click time.
void DoubleClickAt(POINT at);
// Moves the pointer to a screen point.
void MoveMouseTo(POINT to);
// Presses the left button at one screen point, moves to another in steps, runs
// `beforeRelease` and releases there.
void DragWithMouse(POINT from, POINT to, const std::function<void()>& beforeRelease);
