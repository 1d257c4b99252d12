// The parts of other programs' windows that scroll: the child windows with a vertical
// scroll bar of the system's, or whose content is longer than they show, and the pages of
// the browsers, which draw scroll bars of their own.
#pragma once
#include <windows.h>

#include <vector>

#include "imaging/rect.h"

namespace platform::win32 {

bool CanScroll(HWND window);
// What of the window the screen shows: its rectangle within each of its parents' client
// areas.
imaging::Rect ShownPart(HWND window);
// For each shown window of the other programs, the topmost first: the children that
// scroll, the innermost first, then the window as a grab takes it.
std::vector<imaging::Rect> ScrollablePartsOnScreen();
// The window a scroll at the point reaches: the innermost that scrolls under it, else the
// top-level window there; none over no window of the other programs.
HWND ScrollableAt(POINT point);

}  // namespace platform::win32
