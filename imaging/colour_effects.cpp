#include "colour_effects.h"

#include <algorithm>
#include <vector>

#include "imaging_error.h"
#include "row_codec.h"
#include "wide_rows.h"

namespace imaging {

namespace {

// The mean of the three channels into all three, straight on the bytes of a 24-bit or a
// plain 32-bit row (whose fourth byte is left zero, as for any colour written there).
// x * 43691 >> 17 is x / 3 for every sum of three bytes, and lets the loop run in
// vector registers.
inline unsigned Third(unsigned sum) { return (sum * 43691u) >> 17; }

void GreyRows24(Picture& picture, int w, int h) {
  for (int y = 0; y < h; ++y) {
    std::uint8_t* p = picture.Row(y);
    for (int x = 0; x < w; ++x, p += 3) p[0] = p[1] = p[2] = static_cast<std::uint8_t>(Third(unsigned{p[0]} + p[1] + p[2]));
  }
}

void GreyRows32(Picture& picture, int w, int h) {
  const bool wideRows = WideRows();
  for (int y = 0; y < h; ++y) {
    auto* const row = reinterpret_cast<std::uint32_t*>(picture.Row(y));
    for (int x = wideRows ? wide::GreyRow32(row, w) : 0; x < w; ++x) {
      const std::uint32_t c = row[x];
      row[x] = Third((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) * 0x010101u;
    }
  }
}

void InvertRow(const std::uint8_t* from, std::uint8_t* to, int width, bool fromWords, bool wideRows) {
  const std::size_t step = fromWords ? 4 : 3;
  for (int x = fromWords && wideRows ? wide::InvertTo24(from, to, width) : 0; x < width; ++x)
    for (int i = 0; i < 3; ++i) to[3 * x + i] = static_cast<std::uint8_t>(255 - from[step * x + i]);
}

}  // namespace

void ReduceColours(Picture& picture, PixelFormat format) {
  // The colours are taken as a copy would take them: a format without a name cannot be.
  if (picture.Format() == PixelFormat::Custom) throw ImagingError(kInvalidPixelFormat);
  Picture target;
  target.SetPixelFormat(format);
  target = Picture::ToBeFilled(picture.Width(), picture.Height(), target.GetLayout());
  NearestFinder nearest(target.GetPalette());
  std::vector<Colour> line(static_cast<std::size_t>(picture.Width()));
  for (int y = 0; y < picture.Height(); ++y)
    ConvertRow(picture.GetLayout(), picture.Row(y), target.GetLayout(), target.Row(y), picture.Width(), nearest,
               line.data());
  picture.Assign(std::move(target));
}

void Negativo(Picture& source, Picture& target) {
  // The source turns 24-bit, colours kept. When it is also the target, the inverse
  // replaces it at once, so a 32-bit source is read as it is, in one pass.
  const bool fromWords = &source == &target && IsPlainBgr32(source.GetLayout());
  if (!fromWords) source.SetPixelFormat(PixelFormat::Bit24);
  // Built at the source's size directly in 24-bit: every pixel is written.
  Picture inverse = Picture::ToBeFilled(source.Width(), source.Height(), Layout24());
  const bool wideRows = WideRows();
  for (int r = 0; r < inverse.Height(); ++r) InvertRow(source.Row(r), inverse.Row(r), inverse.Width(), fromWords, wideRows);
  target.Assign(std::move(inverse));
}

void GreyScale(Picture& picture, int width, int height) {
  const int w = std::clamp(width, 0, picture.Width());
  const int h = std::clamp(height, 0, picture.Height());
  if (w == 0 || h == 0) return;
  const Layout& layout = picture.GetLayout();
  if (layout.bitsPerPixel == 24) return GreyRows24(picture, w, h);
  if (IsPlainBgr32(layout)) return GreyRows32(picture, w, h);
  NearestFinder nearest(layout.palette);
  std::vector<Colour> line(static_cast<std::size_t>(w));
  for (int y = 0; y < h; ++y) {
    DecodeRow(layout, picture.Row(y), 0, w, line.data());
    for (Colour& c : line) {
      const unsigned v = (RedOf(c) + GreenOf(c) + BlueOf(c)) / 3;
      c = MakeColour(v, v, v);
    }
    EncodeRow(layout, line.data(), 0, w, picture.Row(y), nearest);
  }
}

}  // namespace imaging
