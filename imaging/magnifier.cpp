#include "magnifier.h"

#include <cstring>

namespace imaging {

namespace {

void PutBgrx(std::uint8_t* at, Colour c) {
  at[0] = static_cast<std::uint8_t>(BlueOf(c));
  at[1] = static_cast<std::uint8_t>(GreenOf(c));
  at[2] = static_cast<std::uint8_t>(RedOf(c));
  at[3] = 0;
}

// Seen against any colour: white over dark, black over light.
Colour Contrary(Colour c) {
  return RedOf(c) * 3 + GreenOf(c) * 6 + BlueOf(c) < 1280 ? kWhite : kBlack;
}

void Invert(Picture& out, int x, int y) { PutBgrx(out.Row(y) + 4 * static_cast<std::size_t>(x), Contrary(out.GetPixel(x, y))); }

}  // namespace

Picture Dimmed(const Picture& picture) {
  Picture out = Picture::ToBeFilled(picture.Width(), picture.Height(), Layout32());
  const bool plain = IsPlainBgr32(picture.GetLayout());
  for (int y = 0; y < picture.Height(); ++y) {
    std::uint8_t* to = out.Row(y);
    if (plain) {
      const std::uint8_t* from = picture.Row(y);
      // Each byte at five eighths; the unused fourth byte stays zero as it came.
      for (std::size_t i = 0; i < 4 * static_cast<std::size_t>(picture.Width()); ++i)
        to[i] = static_cast<std::uint8_t>((from[i] * 5u) >> 3);
    } else {
      for (int x = 0; x < picture.Width(); ++x) {
        const Colour c = picture.GetPixel(x, y);
        PutBgrx(to + 4 * static_cast<std::size_t>(x),
                MakeColour(RedOf(c) * 5 / 8, GreenOf(c) * 5 / 8, BlueOf(c) * 5 / 8));
      }
    }
  }
  return out;
}

Picture Magnified(const Picture& picture, int x, int y, int cells, int factor) {
  const int size = cells * factor, half = cells / 2;
  Picture out = Picture::ToBeFilled(size, size, Layout32());
  for (int cy = 0; cy < cells; ++cy) {
    const int py = y - half + cy;
    std::uint8_t* row = out.Row(cy * factor);
    for (int cx = 0; cx < cells; ++cx) {
      const int px = x - half + cx;
      const bool inside = px >= 0 && py >= 0 && px < picture.Width() && py < picture.Height();
      const Colour c = inside ? picture.GetPixel(px, py) : kBlack;
      for (int i = 0; i < factor; ++i) PutBgrx(row + 4 * static_cast<std::size_t>(cx * factor + i), c);
    }
    for (int i = 1; i < factor; ++i) std::memcpy(out.Row(cy * factor + i), row, 4 * static_cast<std::size_t>(size));
  }
  // The crosshair through the middle of the centre cell, and the cell's frame.
  const int from = half * factor, to = from + factor - 1, mid = from + factor / 2;
  for (int i = 0; i < size; ++i) {
    if (i >= from && i <= to) continue;
    Invert(out, i, mid);
    Invert(out, mid, i);
  }
  for (int i = from; i <= to; ++i) {
    Invert(out, i, from);
    Invert(out, i, to);
    if (i != from && i != to) {
      Invert(out, from, i);
      Invert(out, to, i);
    }
  }
  return out;
}

}  // namespace imaging
