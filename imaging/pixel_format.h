// Pixel formats of a picture, and the exact memory layout behind each.
#pragma once
#include <array>
#include <cstdint>

#include "palette.h"

namespace imaging {

// Device: the display's own depth. Custom: a layout that only an opened BMP file brings
// (4 bits, 16 bits other than a 16-bit display's own 5-6-5, 32 bits with explicit masks,
// a 24-bit or 32-bit file on a display of another depth); it loads, shows and is written
// back as it is, but cannot be copied onto another picture.
enum class PixelFormat { Device, Bit1, Bit8, Bit24, Custom };

// How the pixels of one row are laid out. Rows are stored top row first, each padded to
// a multiple of 4 bytes, exactly as a BMP file's rows are (but top-down).
struct Layout {
  int bitsPerPixel = 32;
  // Red, green, blue and alpha masks of 16- and 32-bit layouts (alpha is kept, not shown).
  std::array<std::uint32_t, 4> masks{0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0u};
  Palette palette;  // 1, 2, 4 and 8 bits per pixel
  // The masks were given by a file rather than implied by the depth.
  bool explicitMasks = false;

  bool operator==(const Layout&) const = default;
};

Layout Layout24();
Layout Layout32();                // BGRX, the device layout on a true-colour display
Layout Layout16Rgb565();
Layout LayoutIndexed(int bitsPerPixel, Palette palette);
// The layout device-format pictures take at the current display depth.
Layout DeviceLayout();

// 32 bits per pixel stored as blue, green, red and an unused byte.
bool IsPlainBgr32(const Layout& layout);

// The format a layout read from a file counts as.
PixelFormat FormatOfLayout(const Layout& layout);

inline constexpr std::size_t RowStride(int width, int bitsPerPixel) {
  return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32) * 4;
}

}  // namespace imaging
