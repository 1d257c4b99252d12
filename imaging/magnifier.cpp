#include "magnifier.h"

#include <cstring>

#include "bands.h"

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

// Five eighths of each byte of four at once (a half and an eighth, each rounded down):
// the unused fourth byte stays zero as it came.
void DimRow(const std::uint32_t* from, std::uint32_t* to, int width) {
  for (int x = 0; x < width; ++x) to[x] = ((from[x] >> 1) & 0x7F7F7F7Fu) + ((from[x] >> 3) & 0x1F1F1F1Fu);
}

void DimRows(const Picture& picture, Picture& out, int from, int to) {
  const bool plain = IsPlainBgr32(picture.GetLayout());
  for (int y = from; y < to; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(out.Row(y));
    if (plain) {
      DimRow(reinterpret_cast<const std::uint32_t*>(picture.Row(y)), row, picture.Width());
      continue;
    }
    for (int x = 0; x < picture.Width(); ++x) {
      const Colour c = picture.GetPixel(x, y);
      row[x] = (BlueOf(c) | GreenOf(c) << 8 | RedOf(c) << 16);
    }
    DimRow(row, row, picture.Width());
  }
}

}  // namespace

Picture Dimmed(const Picture& picture) {
  Picture out = Picture::ToBeFilled(picture.Width(), picture.Height(), Layout32());
  // The frozen screen waits for this: a screen's worth is shared out among the cores.
  const int height = picture.Height();
  const int bands = BandsFor(static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(height), 1'000'000);
  InBands(bands, [&](int band) { DimRows(picture, out, FirstRowOfBand(band, bands, height), FirstRowOfBand(band + 1, bands, height)); });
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
