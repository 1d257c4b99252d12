// The windows of the other programs as the user sees them on the screen, for the
// captures to offer and take.
#pragma once
#include <windows.h>

#include <optional>

#include "platform/desktop.h"

namespace platform::win32 {

imaging::Rect RectOf(const RECT& r);
// Its rectangle and, for a top-level window, the frame the compositor shows.
std::optional<WindowBounds> BoundsOf(HWND window);
// A top-level window of another program that the user sees: shown, not minimised, not
// hidden by the compositor, not one the pointer goes through, not the desktop.
bool ShownWindowOfOthers(HWND window);

}  // namespace platform::win32
