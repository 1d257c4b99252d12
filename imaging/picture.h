// A picture: size, pixel format, pixels and a drawing surface with a pen. The stand-in
// for the class library's bitmap, with exactly the results the program relies on. Every
// change of its pixels, size or format is announced to the one listener that its holder
// sets (an image control showing it repaints by itself).
#pragma once
#include <cstdint>
#include <vector>

#include "change_signal.h"
#include "rect.h"
#include "colour.h"
#include "pen.h"
#include "pixel_memory.h"
#include "pixel_format.h"

namespace imaging {

class Picture {
 public:
  Picture();  // 0 by 0, device format
  Picture(int width, int height, Layout layout);  // pixels zero
  Picture(const Picture&) = default;
  Picture& operator=(const Picture&) = default;
  // A picture moved from is left empty (0 by 0, device format), and says so.
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  PixelFormat Format() const { return format_; }
  const Layout& GetLayout() const { return layout_; }
  const Palette& GetPalette() const { return layout_.palette; }

  // Keeps the overlapping top-left part; what is added is black (index 0).
  void SetSize(int width, int height);
  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }
  // Converts the pixels. 1-bit and 8-bit take the black-white and the halftone palette.
  void SetPixelFormat(PixelFormat format);

  Colour GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Colour colour);

  // Writable access to a row counts as a change (announced before the write: a repaint
  // comes later than the handler that writes).
  std::uint8_t* Row(int y) {
    changed_.Raise();
    return RowBytes(y);
  }
  const std::uint8_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * stride_; }
  std::size_t Stride() const { return stride_; }
  const PixelBytes& Pixels() const { return pixels_; }

  // Drawing surface.
  const Pen& GetPen() const { return pen_; }
  void SetPenWidth(int width);  // 0 draws one pixel wide; a negative width is ignored
  void SetPenColour(Colour colour) { pen_.colour = colour; }
  void SetPen(const Pen& pen) { pen_ = pen; }
  void SetPenMode(PenMode mode) { pen_.mode = mode; }
  void SetPenStyle(PenStyle style) { pen_.style = style; }
  void MoveTo(int x, int y);
  void LineTo(int x, int y);  // the end point is not drawn
  void Rectangle(int left, int top, int right, int bottom);
  // Copies src's rectangle into an equal-size rectangle here (clipped to both pictures).
  void CopyRect(const Rect& dest, const Picture& src, const Rect& source);

  // Becomes an independent copy of `other` (size, format, palette, pixels); the pen
  // stays. Fails with "Invalid pixel format" for a format without a name.
  void Assign(const Picture& other);
  // The same for a working picture that is released afterwards: takes its pixels over.
  void Assign(Picture&& other);

  // A picture of this one's format, layout, palette and pen with no pixels (0 by 0): set
  // to a size, it holds zeros of that format.
  Picture EmptyLike() const;
  // The same at a size, its pixels to be filled by the caller (as ToBeFilled).
  Picture ToBeFilledLike(int width, int height) const;
  // Used by whole-picture operations that build pixels themselves.
  void Reset(int width, int height, Layout layout);
  // A picture whose every pixel the caller is about to write: only the bytes after the
  // last whole byte of pixels in each row are set (to zero), so that files written from
  // it never carry stale memory.
  static Picture ToBeFilled(int width, int height, Layout layout);

  // The one listener of this picture's changes; it stays with this object, not with its
  // pixels (see ChangeSignal).
  void ListenToChanges(ChangeSignal::Listener listener) { changed_.Listen(std::move(listener)); }

 private:
  // Size, format and pixels of `other`, which is left empty (and says so); not the pen.
  void TakePixels(Picture& other);
  std::uint8_t* RowBytes(int y) { return pixels_.data() + static_cast<std::size_t>(y) * stride_; }
  void Plot(int x, int y, Colour colour);  // under the pen's mix mode
  void RaiseOutline(int left, int top, int right, int bottom) const;
  void StrokeThin(int x0, int y0, int x1, int y1, int& dashPos);
  void StrokeWide(int x0, int y0, int x1, int y1);

  int width_ = 0;
  int height_ = 0;
  PixelFormat format_ = PixelFormat::Device;
  Layout layout_;
  std::size_t stride_ = 0;
  PixelBytes pixels_;
  Pen pen_;
  int posX_ = 0, posY_ = 0;
  // Last, so that an assignment announces itself once the new content is in place.
  ChangeSignal changed_;
};

}  // namespace imaging
