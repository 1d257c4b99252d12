/*
 * Stores an image as rows of packed pixels and creates, resizes, converts, draws on and copies it.
 * The width, height, layout, stride and pixel bytes describe one another, so each operation that
 * changes the shape replaces them together. Drawing goes from LineTo and Rectangle through a thin
 * or wide stroke to Plot, which clips and applies the pen's mode. Work between differing layouts
 * passes through a row of plain colours. Changes are announced through changed_ by the public
 * operations, not for each plotted pixel.
 */
#include "picture.h"

#include <algorithm>
#include <cstdlib>

#include "imaging_error.h"
#include "row_codec.h"

namespace imaging {

namespace {

constexpr int kDotOn = 3;
constexpr int kDotPeriod = 6;

Layout LayoutOfFormat(PixelFormat format) {
  switch (format) {
    case PixelFormat::Bit1: return LayoutIndexed(1, BlackWhitePalette());
    case PixelFormat::Bit8: return LayoutIndexed(8, HalftonePalette());
    case PixelFormat::Bit24: return Layout24();
    case PixelFormat::Device: return DeviceLayout();
    case PixelFormat::Custom: break;
  }
  // Custom names no particular layout, so it can't be a conversion target and ends here.
  throw ImagingError(kInvalidPixelFormat);
}

// NotXor undoes itself: with a black pen, 0x0000FF becomes 0xFFFF00 and the second pass gives
// 0x0000FF back. The mask drops the top byte that the complement sets.
Colour Mix(PenMode mode, Colour pen, Colour pixel) {
  return mode == PenMode::NotXor ? (~(pen ^ pixel)) & 0xFFFFFFu : pen;
}

}  // namespace

Picture::Picture() : layout_(DeviceLayout()) {}

Picture::Picture(int width, int height, Layout layout) { Reset(width, height, std::move(layout)); }

Picture::Picture(Picture&& other) noexcept : pen_(other.pen_), posX_(other.posX_), posY_(other.posY_) {
  TakePixels(other);
}

Picture& Picture::operator=(Picture&& other) noexcept {
  if (&other == this) return *this;
  TakePixels(other);
  pen_ = other.pen_;
  posX_ = other.posX_;
  posY_ = other.posY_;
  changed_.Raise();
  return *this;
}

// Leaves the other picture empty in the device layout, so its size still agrees with its pixels
// once they are gone. Pen and position stay with the caller, as does raising this picture's
// change.
void Picture::TakePixels(Picture& other) {
  width_ = other.width_;
  height_ = other.height_;
  format_ = other.format_;
  layout_ = std::move(other.layout_);
  stride_ = other.stride_;
  pixels_ = std::move(other.pixels_);
  other.Reset(0, 0, DeviceLayout());
}

void Picture::Reset(int width, int height, Layout layout) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Read before the next line moves the layout away.
  format_ = FormatOfLayout(layout);
  layout_ = std::move(layout);
  stride_ = RowStride(width_, layout_.bitsPerPixel);
  pixels_.assign(stride_ * static_cast<std::size_t>(height_), 0);
  changed_.Raise();
}

// The pixels aren't promised any value: the caller has to write each one. Only the row ends are
// cleared here.
Picture Picture::ToBeFilled(int width, int height, Layout layout) {
  Picture p;
  p.width_ = std::max(width, 0);
  p.height_ = std::max(height, 0);
  p.format_ = FormatOfLayout(layout);
  p.layout_ = std::move(layout);
  p.stride_ = RowStride(p.width_, p.layout_.bitsPerPixel);
  p.pixels_.resize(p.stride_ * static_cast<std::size_t>(p.height_));
  // Rounded down, so a last byte only partly covered by pixels is cleared as well: 10 pixels of 1
  // bit give 10 / 8 = 1, and clearing starts at the second byte.
  const std::size_t used = static_cast<std::size_t>(p.width_) * static_cast<std::size_t>(p.layout_.bitsPerPixel) / 8;
  if (used < p.stride_)
    for (int y = 0; y < p.height_; ++y) std::fill(p.Row(y) + used, p.Row(y) + p.stride_, std::uint8_t{0});
  return p;
}

// The format is copied over the one derived from the layout, so the result carries the same format
// as this picture. The drawing position is not taken along.
Picture Picture::ToBeFilledLike(int width, int height) const {
  Picture p = ToBeFilled(width, height, layout_);
  p.format_ = format_;
  p.pen_ = pen_;
  return p;
}

Picture Picture::EmptyLike() const {
  Picture p;
  p.format_ = format_;
  p.layout_ = layout_;
  p.pen_ = pen_;
  return p;
}

// The top left corner stays in place. Rows are copied as bytes, which works because the depth
// doesn't change, and added area is zero.
void Picture::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  const std::size_t stride = RowStride(width, layout_.bitsPerPixel);
  PixelBytes pixels(stride * static_cast<std::size_t>(height), 0);
  const std::size_t keep = std::min(stride, stride_);
  for (int y = 0; y < std::min(height, height_); ++y)
    std::copy_n(RowBytes(y), keep, pixels.data() + static_cast<std::size_t>(y) * stride);
  width_ = width;
  height_ = height;
  stride_ = stride;
  pixels_ = std::move(pixels);
  changed_.Raise();
}

void Picture::SetPixelFormat(PixelFormat format) {
  if (format == format_) return;
  // Throws for Custom before any member has changed, so a failed conversion leaves the picture
  // intact.
  Layout target = LayoutOfFormat(format);
  Picture converted = ToBeFilled(width_, height_, std::move(target));
  converted.format_ = format;
  // The finder holds a reference to this palette, so the converted layout may be moved out only
  // after the last row is done.
  NearestFinder nearest(converted.layout_.palette);
  std::vector<Colour> line(static_cast<std::size_t>(width_));
  for (int y = 0; y < height_; ++y)
    ConvertRow(layout_, RowBytes(y), converted.layout_, converted.Row(y), width_, nearest, line.data());
  format_ = format;
  layout_ = std::move(converted.layout_);
  stride_ = converted.stride_;
  pixels_ = std::move(converted.pixels_);
  changed_.Raise();
}

Colour Picture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kOutside;
  return DecodePixel(layout_, Row(y), x);
}

void Picture::SetPixel(int x, int y, Colour colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  EncodePixel(layout_, RowBytes(y), x, ResolveColour(colour));
  changed_.Raise(Rect{x, y, x + 1, y + 1});
}

void Picture::SetPenWidth(int width) {
  if (width >= 0) pen_.width = width;
}

void Picture::MoveTo(int x, int y) {
  posX_ = x;
  posY_ = y;
}

// Pixels outside are dropped, which lets the thin stroke run past the edges unchecked. Raises no
// change: the calling shape does that once for its whole area.
void Picture::Plot(int x, int y, Colour colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const Colour c = ResolveColour(colour);
  if (pen_.mode == PenMode::Copy) {
    EncodePixel(layout_, RowBytes(y), x, c);
  } else {
    EncodePixel(layout_, RowBytes(y), x, Mix(pen_.mode, c, DecodePixel(layout_, RowBytes(y), x)));
  }
}

// Bresenham from (x0, y0) towards (x1, y1), the end point left out; the dot pattern
// runs on through `dashPos` so that a closed outline keeps its rhythm.
void Picture::StrokeThin(int x0, int y0, int x1, int y1, int& dashPos) {
  // dy is kept negative, so err balances both axes. From (0, 0) to (3, 1) err starts at 3 - 1 = 2
  // and the pixels are (0, 0), (1, 0) and (2, 1).
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  int x = x0, y = y0;
  while (x != x1 || y != y1) {
    const bool on = pen_.style == PenStyle::Solid || (dashPos % kDotPeriod) < kDotOn;
    Plot(x, y, on ? pen_.colour : kBrushColour);
    ++dashPos;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// Every pixel within half the width of the segment, each touched once (so NotXor
// twice restores), which gives the round ends of a wide pen. An even width lies half a
// pixel up and left of the points, so that a line w wide covers w rows or columns, from
// half the width before the point: a frame of width 4 drawn at 2 reaches the edge.
void Picture::StrokeWide(int x0, int y0, int x1, int y1) {
  const double r = pen_.width / 2.0;
  const double shift = pen_.width % 2 == 0 ? 0.5 : 0.0;
  const int pad = pen_.width / 2 + 1;
  const int left = std::max(std::min(x0, x1) - pad, 0), right = std::min(std::max(x0, x1) + pad, width_ - 1);
  const int top = std::max(std::min(y0, y1) - pad, 0), bottom = std::min(std::max(y0, y1) + pad, height_ - 1);
  const double vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const double px = x + shift, py = y + shift;
      // The nearest point of the segment, as a fraction of its length. A segment of no length has
      // no direction to divide by, so t is 0 and the stroke is a single round dot.
      double t = len2 > 0 ? ((px - x0) * vx + (py - y0) * vy) / len2 : 0.0;
      t = std::clamp(t, 0.0, 1.0);
      const double ex = x0 + t * vx - px, ey = y0 + t * vy - py;
      if (ex * ex + ey * ey < r * r) Plot(x, y, pen_.colour);
    }
  }
}

void Picture::LineTo(int x, int y) {
  if (pen_.width > 1) {
    StrokeWide(posX_, posY_, x, y);
  } else {
    int dash = 0;
    StrokeThin(posX_, posY_, x, y, dash);
  }
  const int reach = pen_.width / 2 + 1;
  // Uses the old position, so it has to come before MoveTo. The extra 1 is there because a Rect's
  // right and bottom lie just outside it.
  changed_.Raise(Rect{std::min(posX_, x) - reach, std::min(posY_, y) - reach, std::max(posX_, x) + reach + 1,
                      std::max(posY_, y) + reach + 1});
  MoveTo(x, y);
}

void Picture::Rectangle(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (right - left < 1 || bottom - top < 1) return;
  RaiseOutline(left, top, right, bottom);
  // Inside first, with the white brush under the pen's mix mode; under NotXor white leaves
  // every pixel as it is, so a rubber band touches its outline only.
  if (pen_.mode != PenMode::NotXor)
    for (int y = top + 1; y < bottom - 1; ++y)
      for (int x = left + 1; x < right - 1; ++x) Plot(x, y, kBrushColour);
  // The last column and row inside the rectangle, since right and bottom are exclusive.
  const int r = right - 1, b = bottom - 1;
  if (pen_.width > 1) {
    StrokeWide(left, top, r, top);
    StrokeWide(r, top + 1, r, b);
    StrokeWide(left, b, r - 1, b);
    StrokeWide(left, top + 1, left, b - 1);
    return;
  }
  if (r == left || b == top) {  // a single row or column: one stroke, each pixel once
    int dash = 0;
    // The stroke leaves out its end, so it aims one pixel beyond: columns 0 to 3 are drawn towards
    // 4. Four strokes would go back over the same pixels, and NotXor would cancel them.
    StrokeThin(left, top, r + (r == left ? 0 : 1), b + (r == left ? 1 : 0), dash);
    return;
  }
  int dash = 0;
  // Each side omits its end, which the next side starts with, so every corner is plotted once. A 4
  // by 3 rectangle takes 3 + 2 + 3 + 2 = 10 pixels.
  StrokeThin(left, top, r, top, dash);
  StrokeThin(r, top, r, b, dash);
  StrokeThin(r, b, left, b, dash);
  StrokeThin(left, b, left, top, dash);
}

void Picture::RaiseOutline(int left, int top, int right, int bottom) const {
  // Under NotXor the white brush leaves the inside as it was: only the four sides changed
  // (what a rubber band's move repaints, however large the band).
  if (pen_.mode != PenMode::NotXor) {
    changed_.Raise(Rect{left, top, right, bottom});
    return;
  }
  const int w = std::max(pen_.width, 1) / 2 + 1;
  changed_.Raise(Rect{left - w, top - w, right + w, top + w});
  changed_.Raise(Rect{left - w, bottom - w, right + w, bottom + w});
  changed_.Raise(Rect{left - w, top - w, left + w, bottom + w});
  changed_.Raise(Rect{right - w, top - w, right + w, bottom + w});
}

// Copies without scaling, over the smaller of the two sizes.
void Picture::CopyRect(const Rect& dest, const Picture& src, const Rect& source) {
  int sx = source.left, sy = source.top, dx = dest.left, dy = dest.top;
  int w = std::min(dest.Width(), source.Width()), h = std::min(dest.Height(), source.Height());
  // Clip against both pictures, moving both origins together.
  if (sx < 0) { dx -= sx; w += sx; sx = 0; }
  if (sy < 0) { dy -= sy; h += sy; sy = 0; }
  if (dx < 0) { sx -= dx; w += dx; dx = 0; }
  if (dy < 0) { sy -= dy; h += dy; dy = 0; }
  w = std::min({w, src.width_ - sx, width_ - dx});
  h = std::min({h, src.height_ - sy, height_ - dy});
  if (w <= 0 || h <= 0) return;
  NearestFinder nearest(layout_.palette);
  std::vector<Colour> line(static_cast<std::size_t>(w));
  for (int y = 0; y < h; ++y) {
    DecodeRow(src.layout_, src.Row(sy + y), sx, w, line.data());
    EncodeRow(layout_, line.data(), dx, w, RowBytes(dy + y), nearest);
  }
  changed_.Raise();
}

// Takes the image but keeps this picture's own pen and position, unlike move assignment. A Custom
// source is refused before anything is changed.
void Picture::Assign(const Picture& other) {
  if (&other == this) return;
  if (other.format_ == PixelFormat::Custom) throw ImagingError(kInvalidPixelFormat);
  width_ = other.width_;
  height_ = other.height_;
  format_ = other.format_;
  layout_ = other.layout_;
  stride_ = other.stride_;
  pixels_ = other.pixels_;
  changed_.Raise();
}

void Picture::Assign(Picture&& other) {
  if (&other == this) return;
  if (other.format_ == PixelFormat::Custom) throw ImagingError(kInvalidPixelFormat);
  TakePixels(other);
  changed_.Raise();
}

}  // namespace imaging
