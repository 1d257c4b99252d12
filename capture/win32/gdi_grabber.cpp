#include "gdi_grabber.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "imaging/pixel_format.h"
#include "win32/handles.h"

namespace capture {

namespace {

// The screen's device context spans the virtual screen; a block asked of it beyond
// there fails as a whole under some systems (an X server's image request), so only the
// part inside is transferred and the rest stays black.
RECT VirtualScreen() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// Copies the area of the source into a new device picture. A failed transfer is not
// detected: the picture then holds what the system left in the section (black).
// The pointer as the system draws it on the screen: its own shape (colour, mask or
// inverting parts alike) over the pixels transferred, `origin` being where the section's
// first pixel stands on the screen. Nothing when it is hidden.
void DrawPointer(HDC section, POINT origin) {
  CURSORINFO cursor{};
  cursor.cbSize = sizeof cursor;
  if (!GetCursorInfo(&cursor) || !(cursor.flags & CURSOR_SHOWING) || !cursor.hCursor) return;
  // A shape another process made may not be readable here (under Wine its pixels stay
  // with that process): the system's arrow stands in for it then.
  HCURSOR shape = cursor.hCursor;
  ICONINFO icon{};
  if (!GetIconInfo(shape, &icon)) {
    shape = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    if (!shape || !GetIconInfo(shape, &icon)) return;
  }
  // The masks are copies the caller owns.
  const win::GdiObject<HBITMAP> mask(icon.hbmMask), colour(icon.hbmColor);
  DrawIconEx(section, cursor.ptScreenPos.x - static_cast<int>(icon.xHotspot) - origin.x,
             cursor.ptScreenPos.y - static_cast<int>(icon.yHotspot) - origin.y, shape, 0, 0, 0, nullptr, DI_NORMAL);
}

imaging::Picture Transfer(HDC source, const imaging::Rect& area, bool pointer) {
  const int w = std::max(area.Width(), 0), h = std::max(area.Height(), 0);
  const RECT wanted{area.left, area.top, area.left + w, area.top + h}, screen = VirtualScreen();
  RECT part{};
  const bool some = IntersectRect(&part, &wanted, &screen) != FALSE && source != nullptr;
  const int pw = part.right - part.left, ph = part.bottom - part.top;
  // A 32-bit top-down section to transfer into.
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), pw, -ph, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const win::GdiObject<HBITMAP> section(some ? CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0)
                                             : nullptr);
  const win::MemoryDc memory(source);
  const bool ready = section.Get() && bits && memory.Get();
  // Every pixel is written when the whole area is on the screen and the section is there:
  // no need to clear the picture first. Otherwise what is not transferred is black.
  imaging::Picture picture = ready && EqualRect(&part, &wanted) ? imaging::Picture::ToBeFilled(w, h, imaging::Layout32())
                                                                : imaging::Picture(w, h, imaging::Layout32());
  if (ready) {
    {
      const win::SelectGuard select(memory.Get(), section.Get());
      BitBlt(memory.Get(), 0, 0, pw, ph, source, part.left, part.top, SRCCOPY);
      if (pointer) DrawPointer(memory.Get(), {part.left, part.top});
    }
    GdiFlush();
    const std::size_t from = 4 * static_cast<std::size_t>(part.left - area.left), bytes = 4 * static_cast<std::size_t>(pw);
    for (int y = 0; y < ph; ++y) {
      std::uint8_t* row = picture.Row(part.top - area.top + y) + from;
      std::memcpy(row, static_cast<const std::uint8_t*>(bits) + bytes * static_cast<std::size_t>(y), bytes);
      for (int x = 0; x < pw; ++x) row[4 * x + 3] = 0;  // the unused byte stays zero
    }
  }
  // In the display's own format (the same rows on a true-colour display).
  picture.SetPixelFormat(imaging::PixelFormat::Device);
  return picture;
}

}  // namespace


// Taken from the screen as the user sees it there, also for a window: the window's own
// DC holds no pixels for windows drawn by another process's GPU or compositor (and for
// child windows of other programs under Wine), the screen does.
imaging::Picture GdiGrabber::Copiar(const imaging::Rect& area) {
  const win::ScreenDc screen;
  return Transfer(screen.Get(), area, false);
}

imaging::Picture GdiGrabber::CopiarConPuntero(const imaging::Rect& area) {
  const win::ScreenDc screen;
  return Transfer(screen.Get(), area, true);
}

}  // namespace capture
