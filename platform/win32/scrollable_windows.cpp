#include "scrollable_windows.h"

#include <algorithm>
#include <iterator>

#include "shown_windows.h"

namespace platform::win32 {

namespace {

// Smaller than this, a child is a control's part (a spin box, a combo's list button).
constexpr int kSmallest = 32;

// Windows that scroll with no scroll bar of the system's: the pages of the browsers and
// of the programs built on them, and the item views of the system's file windows.
constexpr const wchar_t* kPages[] = {L"Chrome_RenderWidgetHostHWND", L"Internet Explorer_Server", L"MozillaWindowClass",
                                     L"DirectUIHWND"};

bool IsPage(HWND window) {
  wchar_t name[64] = {};
  if (!GetClassNameW(window, name, static_cast<int>(std::size(name)))) return false;
  return std::any_of(std::begin(kPages), std::end(kPages), [&](const wchar_t* page) { return lstrcmpW(name, page) == 0; });
}

bool LongerThanShown(HWND window) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  if (!GetScrollInfo(window, SB_VERT, &info)) return false;
  return info.nMax - info.nMin + 1 > static_cast<int>(info.nPage);
}

void AddScrollableChildren(HWND parent, std::vector<imaging::Rect>& parts) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    AddScrollableChildren(child, parts);  // the innermost first
    if (!CanScroll(child)) continue;
    const imaging::Rect shown = ShownPart(child);
    if (!shown.Empty()) parts.push_back(shown);
  }
}

}  // namespace

bool CanScroll(HWND window) {
  RECT r{};
  if (!GetWindowRect(window, &r) || r.right - r.left < kSmallest || r.bottom - r.top < kSmallest) return false;
  return (GetWindowLongW(window, GWL_STYLE) & WS_VSCROLL) != 0 || LongerThanShown(window) || IsPage(window);
}

imaging::Rect ShownPart(HWND window) {
  RECT shown{};
  if (!GetWindowRect(window, &shown)) return {};
  for (HWND parent = GetAncestor(window, GA_PARENT); parent && parent != GetDesktopWindow();
       parent = GetAncestor(parent, GA_PARENT)) {
    RECT client{};
    GetClientRect(parent, &client);
    MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&client), 2);
    if (!IntersectRect(&shown, &shown, &client)) return {};
  }
  return RectOf(shown);
}

std::vector<imaging::Rect> ScrollablePartsOnScreen() {
  std::vector<imaging::Rect> parts;
  for (HWND top = GetTopWindow(nullptr); top; top = GetWindow(top, GW_HWNDNEXT)) {
    if (!ShownWindowOfOthers(top)) continue;
    AddScrollableChildren(top, parts);
    if (const auto bounds = BoundsOf(top)) {
      const imaging::Rect area = AreaToGrab(*bounds);
      if (!area.Empty()) parts.push_back(area);
    }
  }
  return parts;
}

HWND ScrollableAt(POINT point) {
  const HWND under = WindowFromPoint(point);
  if (!under) return nullptr;
  const HWND top = GetAncestor(under, GA_ROOT);
  if (!ShownWindowOfOthers(top)) return nullptr;
  for (HWND w = under; w && w != top; w = GetAncestor(w, GA_PARENT))
    if (CanScroll(w)) return w;
  return top;
}

}  // namespace platform::win32
