#include "gdi_grabber.h"

#include <windows.h>

#include <cstring>

#include "imaging/pixel_format.h"

namespace capture {

namespace {

// A device context of a window (or of the whole screen), given back when it goes.
class WindowDc {
 public:
  WindowDc(HWND window, bool wholeWindow)
      : window_(window), dc_(wholeWindow ? GetWindowDC(window) : GetDC(window)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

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

// Copies a width-by-height block from the source's 0, 0 into a new device picture. A
// failed transfer is not detected: the picture then holds what the system left.
imaging::Picture Transfer(HDC source, int width, int height) {
  const int w = width > 0 ? width : 0, h = height > 0 ? height : 0;
  imaging::Picture picture(w, h, imaging::Layout32());
  if (w == 0 || h == 0 || source == nullptr) return picture;
  const Section section(source, w, h);
  if (section.Ready()) {
    BitBlt(section.Dc(), 0, 0, w, h, source, 0, 0, SRCCOPY);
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
  const WindowDc screen(nullptr, false);
  return Transfer(screen.Get(), w, h);
}

imaging::Picture GdiGrabber::CopiarObjeto() {
  POINT pointer{};
  GetCursorPos(&pointer);
  const HWND window = WindowFromPoint(pointer);
  const WindowDc dc(window, true);
  RECT r{};
  GetWindowRect(window, &r);
  return Transfer(dc.Get(), r.right - r.left, r.bottom - r.top);
}

}  // namespace capture
