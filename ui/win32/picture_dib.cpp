/*
 * Draws a picture into a rectangle of a device context, whole or only where it meets `only`.
 * DrawPicture sends a picture shown smaller through DrawShrunk, which filters it and copies the
 * result pixel for pixel. Otherwise PartFor picks the source pixels needed and StretchDIBits draws
 * them, straight from the picture's own rows where GDI can read the format and from a 32-bit copy
 * where it can't.
 */
#include "picture_dib.h"

#include <algorithm>
#include <vector>

#include "imaging/row_codec.h"
#include "imaging/shrink.h"

namespace ui::win32 {

namespace {

// BITMAPINFO declares room for one colour; this puts a full table of 256 right behind the header
// and is passed in its place.
struct DibHeader {
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];
};

// The picture in 32-bit rows, for the formats the system does not take as they are.
std::vector<std::uint8_t> AsBgrx(const imaging::Picture& p) {
  const imaging::Layout bgrx = imaging::Layout32();
  const std::size_t stride = imaging::RowStride(p.Width(), 32);
  std::vector<std::uint8_t> out(stride * static_cast<std::size_t>(p.Height()));
  std::vector<imaging::Colour> line(static_cast<std::size_t>(p.Width()));
  imaging::NearestFinder nearest(bgrx.palette);
  for (int y = 0; y < p.Height(); ++y)
    imaging::ConvertRow(p.GetLayout(), p.Row(y), bgrx, out.data() + stride * static_cast<std::size_t>(y), p.Width(),
                        nearest, line.data());
  return out;
}

}  // namespace

namespace {

// The picture's rows and columns that land in `only`, a margin of two for the stretch's
// filter, and where they land.
struct Part {
  // The source columns and rows in picture pixels; a width of 0 means there is nothing to draw.
  int sx, sy, sw, sh;
  RECT to;
};

// For a picture 100 wide shown at 0 to 200 with `only` from 50 to 60, the source runs from 25 - 2
// = 23 to 30 + 3 = 33, which lands at 46 to 66 and so covers the asked strip with its margin.
Part PartFor(const imaging::Picture& p, const RECT& to, const RECT* only) {
  const int w = to.right - to.left, h = to.bottom - to.top;
  if (!only || w <= 0 || h <= 0) return {0, 0, p.Width(), p.Height(), to};
  const auto source = [](int at, int from, int size, int pictureSize) {
    // The product is taken in 64 bits, as a coordinate times a picture size can pass the range of
    // int.
    return static_cast<int>(static_cast<long long>(at - from) * pictureSize / size);
  };
  const auto target = [](int at, int from, int size, int pictureSize) {
    return from + static_cast<int>(static_cast<long long>(at) * size / pictureSize);
  };
  const int x0 = std::max(source(only->left, to.left, w, p.Width()) - 2, 0);
  const int y0 = std::max(source(only->top, to.top, h, p.Height()) - 2, 0);
  // One more than the margin on the left, because the division cuts off the fraction.
  const int x1 = std::min(source(only->right, to.left, w, p.Width()) + 3, p.Width());
  const int y1 = std::min(source(only->bottom, to.top, h, p.Height()) + 3, p.Height());
  // `only` lies outside the picture: shown at 0 to 200, a strip from 210 to 220 gives 103 to 100
  // for a width of 100.
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0, to};
  return {x0, y0, x1 - x0, y1 - y0,
          RECT{target(x0, to.left, w, p.Width()), target(y0, to.top, h, p.Height()), target(x1, to.left, w, p.Width()),
               target(y1, to.top, h, p.Height())}};
}

}  // namespace

namespace {

// A picture shown smaller than it is, filtered by our own box filter: the system's halftone
// stretch is not filtered everywhere (it drops rows and columns under Wine), and each of
// its partial repaints would choose its own source pixels.
void DrawShrunk(HDC dc, const imaging::Picture& picture, const RECT& to, const RECT* only) {
  RECT area = to;
  if (only && !IntersectRect(&area, &to, only)) return;
  // Counted from the corner of `to`. The full shown size goes along with it, so every part is
  // shrunk at the scale of the whole.
  const imaging::Rect part{area.left - to.left, area.top - to.top, area.right - to.left, area.bottom - to.top};
  const std::vector<std::uint8_t> bits =
      imaging::ShrinkToBgrx(picture, to.right - to.left, to.bottom - to.top, part);
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = part.Width();
  // Negative for top-down rows. At 32 bits each row is a multiple of four bytes, so the rows need
  // no padding.
  header.biHeight = -part.Height();
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, area.left, area.top, static_cast<DWORD>(part.Width()), static_cast<DWORD>(part.Height()), 0,
                    0, 0, static_cast<UINT>(part.Height()), bits.data(), reinterpret_cast<const BITMAPINFO*>(&header),
                    DIB_RGB_COLORS);
}

}  // namespace

void DrawPicture(HDC dc, const imaging::Picture& picture, const RECT& to, const RECT* only) {
  if (picture.Empty()) return;
  const int shownWidth = to.right - to.left, shownHeight = to.bottom - to.top;
  // Neither side may grow and at least one must shrink: 100 by 80 shown at 50 by 80 is shrunk
  // here, while at 50 by 160, or at its own size, it goes on to StretchDIBits.
  if (shownWidth > 0 && shownHeight > 0 && shownWidth <= picture.Width() && shownHeight <= picture.Height() &&
      (shownWidth < picture.Width() || shownHeight < picture.Height())) {
    DrawShrunk(dc, picture, to, only);
    return;
  }
  const Part part = PartFor(picture, to, only);
  if (part.sw == 0) return;
  DibHeader dib{};
  dib.header.biSize = sizeof dib.header;
  dib.header.biWidth = picture.Width();
  dib.header.biHeight = -picture.Height();  // top-down rows
  dib.header.biPlanes = 1;
  dib.header.biCompression = BI_RGB;
  const imaging::Layout& layout = picture.GetLayout();
  const void* bits = picture.Pixels().data();
  std::vector<std::uint8_t> converted;
  // A part starts at its first row: the rows above it are left out of the DIB altogether.
  int rows = picture.Height();
  // GDI has palette DIBs of 1, 4 and 8 bits; a 2-bit picture goes to the conversion below.
  if (layout.bitsPerPixel <= 8 && layout.bitsPerPixel != 2) {
    dib.header.biBitCount = static_cast<WORD>(layout.bitsPerPixel);
    const auto& entries = layout.palette.entries;
    dib.header.biClrUsed = static_cast<DWORD>(entries.size());
    for (std::size_t i = 0; i < entries.size() && i < 256; ++i)
      dib.colours[i] = {static_cast<BYTE>(imaging::BlueOf(entries[i])), static_cast<BYTE>(imaging::GreenOf(entries[i])),
                        static_cast<BYTE>(imaging::RedOf(entries[i])), 0};
  } else if (layout.bitsPerPixel == 24 || imaging::IsPlainBgr32(layout)) {
    dib.header.biBitCount = static_cast<WORD>(layout.bitsPerPixel);
  } else {
    // `converted` is declared outside this branch because `bits` points into it until
    // StretchDIBits is done.
    converted = AsBgrx(picture);
    bits = converted.data();
    dib.header.biBitCount = 32;
  }
  // Worked out from the DIB's bit count, which fits whichever rows `bits` points to, the picture's
  // or the converted ones.
  const std::size_t stride = imaging::RowStride(picture.Width(), dib.header.biBitCount);
  bits = static_cast<const std::uint8_t*>(bits) + stride * static_cast<std::size_t>(part.sy);
  rows = part.sh;
  // The DIB now begins at row part.sy and has part.sh rows, so the source y passed to
  // StretchDIBits is 0; only the columns still need their offset, part.sx.
  dib.header.biHeight = -rows;
  const int w = to.right - to.left, h = to.bottom - to.top;
  // Judged by the whole picture's size, not the part's, so a partial repaint uses the same mode as
  // a full one.
  const bool stretched = w != picture.Width() || h != picture.Height();
  const RECT& at = part.to;
  const int oldMode = SetStretchBltMode(dc, stretched ? HALFTONE : COLORONCOLOR);
  POINT oldOrigin;
  // GDI asks for the brush origin to be set after HALFTONE is chosen, or the brush can be
  // misaligned. Origin and mode are both put back, as the device context is the caller's.
  SetBrushOrgEx(dc, 0, 0, &oldOrigin);
  StretchDIBits(dc, at.left, at.top, at.right - at.left, at.bottom - at.top, part.sx, 0, part.sw, rows, bits,
                reinterpret_cast<const BITMAPINFO*>(&dib), DIB_RGB_COLORS, SRCCOPY);
  SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
  SetStretchBltMode(dc, oldMode);
}

}  // namespace ui::win32
