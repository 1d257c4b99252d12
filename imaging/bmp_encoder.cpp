#include <algorithm>

#include "bmp.h"

namespace imaging {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  Put16(out, at, v & 0xFFFF);
  Put16(out, at + 2, v >> 16);
}

bool DefaultMasks(const Layout& l) {
  if (l.explicitMasks) return false;
  if (l.bitsPerPixel == 16) return l.masks == std::array<std::uint32_t, 4>{0x7C00u, 0x03E0u, 0x001Fu, 0u};
  if (l.bitsPerPixel == 32) return l.masks == std::array<std::uint32_t, 4>{0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0u};
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Picture& picture) {
  const Layout& l = picture.GetLayout();
  const bool indexed = l.bitsPerPixel <= 8;
  const bool bitFields = !indexed && l.bitsPerPixel != 24 && !DefaultMasks(l);
  const bool alpha = bitFields && l.masks[3] != 0;
  // An alpha mask needs the v4 header; three masks follow a plain info header.
  const std::size_t infoSize = alpha ? 108 : 40;
  const std::size_t maskBytes = bitFields && !alpha ? 12 : 0;
  const std::size_t colours = indexed ? std::min<std::size_t>(l.palette.entries.size(), 1u << l.bitsPerPixel) : 0;
  const std::size_t offset = 14 + infoSize + maskBytes + 4 * colours;
  const std::size_t stride = picture.Stride();
  const std::size_t imageSize = stride * static_cast<std::size_t>(picture.Height());

  std::vector<std::uint8_t> out(offset + imageSize, 0);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<std::uint32_t>(out.size()));
  Put32(out, 10, static_cast<std::uint32_t>(offset));
  Put32(out, 14, static_cast<std::uint32_t>(infoSize));
  Put32(out, 18, static_cast<std::uint32_t>(picture.Width()));
  Put32(out, 22, static_cast<std::uint32_t>(picture.Height()));
  Put16(out, 26, 1);
  Put16(out, 28, static_cast<std::uint32_t>(l.bitsPerPixel));
  Put32(out, 30, bitFields ? 3u : 0u);
  Put32(out, 34, static_cast<std::uint32_t>(imageSize));
  Put32(out, 46, static_cast<std::uint32_t>(colours));
  if (bitFields) {
    const std::size_t at = 54;  // right after the first 40 bytes of either header
    for (std::size_t i = 0; i < (alpha ? 4u : 3u); ++i) Put32(out, at + 4 * i, l.masks[i]);
    if (alpha) Put32(out, 70, 0x57696E20u);  // 'Win ': the system's colour space
  }
  std::size_t at = 14 + infoSize + maskBytes;
  for (std::size_t i = 0; i < colours; ++i, at += 4) {
    const Colour c = l.palette.entries[i];
    out[at] = static_cast<std::uint8_t>(BlueOf(c));
    out[at + 1] = static_cast<std::uint8_t>(GreenOf(c));
    out[at + 2] = static_cast<std::uint8_t>(RedOf(c));
  }
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* row = picture.Row(picture.Height() - 1 - y);
    std::copy_n(row, stride, out.begin() + static_cast<std::ptrdiff_t>(offset + static_cast<std::size_t>(y) * stride));
  }
  return out;
}

}  // namespace imaging
