/*
 * Builds the standard layouts, picks the one for the display's depth, and classifies a given
 * layout by comparing it with that pick.
 */
#include "pixel_format.h"

#include "display.h"

namespace imaging {

Layout Layout24() {
  Layout l;
  l.bitsPerPixel = 24;
  // Clears the 32-bit default masks, which would otherwise count when layouts are compared.
  l.masks = {0, 0, 0, 0};
  return l;
}

Layout Layout32() { return Layout{}; }

Layout Layout16Rgb565() {
  Layout l;
  l.bitsPerPixel = 16;
  l.masks = {0xF800u, 0x07E0u, 0x001Fu, 0u};
  return l;
}

Layout LayoutIndexed(int bitsPerPixel, Palette palette) {
  Layout l;
  l.bitsPerPixel = bitsPerPixel;
  l.masks = {0, 0, 0, 0};
  l.palette = std::move(palette);
  return l;
}

Layout DeviceLayout() {
  const int depth = DisplayDepth();
  if (depth >= 32) return Layout32();
  if (depth == 24) return Layout24();
  // A depth of 15 also gets 5-6-5.
  if (depth >= 15) return Layout16Rgb565();
  return LayoutIndexed(8, HalftonePalette());
}

// The alpha mask is not compared, so a layout with one still passes.
bool IsPlainBgr32(const Layout& l) {
  return l.bitsPerPixel == 32 && l.masks[0] == 0x00FF0000u && l.masks[1] == 0x0000FF00u &&
         l.masks[2] == 0x000000FFu;
}

PixelFormat FormatOfLayout(const Layout& layout) {
  // Comes first, so masks given by a file mean Custom even at 24 bits.
  if (layout.explicitMasks) return PixelFormat::Custom;
  switch (layout.bitsPerPixel) {
    case 1: return PixelFormat::Bit1;
    case 8: return PixelFormat::Bit8;
    case 24: return PixelFormat::Bit24;
    default: break;
  }
  // Plain 32 bits is Device at display depth 32 but Custom at 16.
  const Layout device = DeviceLayout();
  if (layout.bitsPerPixel == device.bitsPerPixel && layout.masks == device.masks &&
      layout.bitsPerPixel > 8)
    return PixelFormat::Device;
  return PixelFormat::Custom;
}

}  // namespace imaging
