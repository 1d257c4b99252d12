#include "picture_dib.h"

#include <vector>

#include "imaging/row_codec.h"

namespace ui::win32 {

namespace {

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

void DrawPicture(HDC dc, const imaging::Picture& picture, const RECT& to) {
  if (picture.Empty()) return;
  DibHeader dib{};
  dib.header.biSize = sizeof dib.header;
  dib.header.biWidth = picture.Width();
  dib.header.biHeight = -picture.Height();  // top-down rows
  dib.header.biPlanes = 1;
  dib.header.biCompression = BI_RGB;
  const imaging::Layout& layout = picture.GetLayout();
  const void* bits = picture.Pixels().data();
  std::vector<std::uint8_t> converted;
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
    converted = AsBgrx(picture);
    bits = converted.data();
    dib.header.biBitCount = 32;
  }
  const int w = to.right - to.left, h = to.bottom - to.top;
  const bool stretched = w != picture.Width() || h != picture.Height();
  const int oldMode = SetStretchBltMode(dc, stretched ? HALFTONE : COLORONCOLOR);
  POINT oldOrigin;
  SetBrushOrgEx(dc, 0, 0, &oldOrigin);
  StretchDIBits(dc, to.left, to.top, w, h, 0, 0, picture.Width(), picture.Height(), bits,
                reinterpret_cast<const BITMAPINFO*>(&dib), DIB_RGB_COLORS, SRCCOPY);
  SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
  SetStretchBltMode(dc, oldMode);
}

}  // namespace ui::win32
