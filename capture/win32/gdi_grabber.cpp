#include "gdi_grabber.h"

#include <windows.h>

#include <cstring>

#include "imaging/pixel_format.h"
#include "win32/handles.h"

namespace capture {

namespace {

// Copies a width-by-height block from the source's (left, top) into a new device
// picture. A failed transfer is not detected: the picture then holds what the system left.
imaging::Picture Transfer(HDC source, int left, int top, int width, int height) {
  const int w = width > 0 ? width : 0, h = height > 0 ? height : 0;
  imaging::Picture picture(w, h, imaging::Layout32());
  if (w == 0 || h == 0 || source == nullptr) return picture;
  // A 32-bit top-down section to transfer into; its rows are the picture's rows.
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const win::GdiObject<HBITMAP> section(CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const win::MemoryDc memory(source);
  if (section.Get() && bits && memory.Get()) {
    {
      const win::SelectGuard select(memory.Get(), section.Get());
      BitBlt(memory.Get(), 0, 0, w, h, source, left, top, SRCCOPY);
    }
    GdiFlush();
    const std::size_t stride = picture.Stride();
    for (int y = 0; y < h; ++y) {
      std::uint8_t* row = picture.Row(y);
      std::memcpy(row, static_cast<const std::uint8_t*>(bits) + stride * static_cast<std::size_t>(y), stride);
      for (int x = 0; x < w; ++x) row[4 * x + 3] = 0;  // the unused byte stays zero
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
  return Transfer(screen.Get(), area.left, area.top, area.Width(), area.Height());
}

}  // namespace capture
