#include "gdi_grabber.h"

#include <windows.h>

#include <cstring>

#include "imaging/pixel_format.h"
#include "platform/win32/gdi_handles.h"

namespace capture {

namespace {

// A 32-bit top-down section selected into a memory DC, both given back when it goes.
class Section {
 public:
  Section(HDC like, int w, int h) : memory_(CreateCompatibleDC(like)) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bitmap_ = CreateDIBSection(like, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (memory_ && bitmap_) old_ = SelectObject(memory_, bitmap_);
  }
  ~Section() {
    if (old_) SelectObject(memory_, old_);
    if (bitmap_) DeleteObject(bitmap_);
    if (memory_) DeleteDC(memory_);
  }
  Section(const Section&) = delete;
  Section& operator=(const Section&) = delete;
  bool Ready() const { return old_ != nullptr && bits_ != nullptr; }
  HDC Dc() const { return memory_; }
  const std::uint8_t* Bits() const { return static_cast<const std::uint8_t*>(bits_); }

 private:
  HDC memory_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

// Copies a width-by-height block from the source's (left, top) into a new device
// picture. A failed transfer is not detected: the picture then holds what the system left.
imaging::Picture Transfer(HDC source, int left, int top, int width, int height) {
  const int w = width > 0 ? width : 0, h = height > 0 ? height : 0;
  imaging::Picture picture(w, h, imaging::Layout32());
  if (w == 0 || h == 0 || source == nullptr) return picture;
  const Section section(source, w, h);
  if (section.Ready()) {
    BitBlt(section.Dc(), 0, 0, w, h, source, left, top, SRCCOPY);
    GdiFlush();
    const std::size_t stride = picture.Stride();
    for (int y = 0; y < h; ++y) {
      std::uint8_t* row = picture.Row(y);
      std::memcpy(row, section.Bits() + stride * static_cast<std::size_t>(y), stride);
      for (int x = 0; x < w; ++x) row[4 * x + 3] = 0;  // the unused byte stays zero
    }
  }
  // In the display's own format (the same rows on a true-colour display).
  picture.SetPixelFormat(imaging::PixelFormat::Device);
  return picture;
}

}  // namespace


imaging::Picture GdiGrabber::CopiarPantalla() {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  const platform::win32::ScreenDc screen;
  return Transfer(screen.Get(), 0, 0, w, h);
}

// The window's area is taken from the screen as the user sees it there: the window's own
// DC holds no pixels for windows drawn by another process's GPU or compositor (and for
// child windows of other programs under Wine), the screen does.
imaging::Picture GdiGrabber::CopiarObjeto() {
  POINT pointer{};
  GetCursorPos(&pointer);
  const HWND window = WindowFromPoint(pointer);
  RECT r{};
  if (!window || !GetWindowRect(window, &r)) return Transfer(nullptr, 0, 0, 0, 0);
  const platform::win32::ScreenDc screen;
  return Transfer(screen.Get(), r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace capture
