#include "row_codec.h"

#include <bit>

namespace imaging {

namespace {

struct Channel {
  std::uint32_t mask;
  int shift;
  std::uint32_t max;
};

Channel ChannelOf(std::uint32_t mask) {
  if (mask == 0) return {0, 0, 0};
  const int shift = std::countr_zero(mask);
  return {mask, shift, mask >> shift};
}

unsigned To8(std::uint32_t pixel, const Channel& ch) {
  if (ch.max == 0) return 0;
  const std::uint64_t v = (pixel & ch.mask) >> ch.shift;
  if (ch.max == 255) return static_cast<unsigned>(v);
  return static_cast<unsigned>((v * 255 + ch.max / 2) / ch.max);
}

std::uint32_t From8(unsigned v8, const Channel& ch) {
  if (ch.max == 0) return 0;
  const std::uint64_t v = (std::uint64_t{v8} * ch.max + 127) / 255;
  return static_cast<std::uint32_t>(v << ch.shift) & ch.mask;
}

std::uint32_t ReadWord(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= std::uint32_t{p[i]} << (8 * i);
  return v;
}

void WriteWord(std::uint8_t* p, int bytes, std::uint32_t v) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

unsigned IndexAt(const std::uint8_t* row, int x, int bpp) {
  if (bpp == 8) return row[x];
  const int bit = x * bpp;
  const int shift = 8 - bpp - (bit & 7);
  return (row[bit >> 3] >> shift) & ((1u << bpp) - 1);
}

void SetIndexAt(std::uint8_t* row, int x, int bpp, unsigned index) {
  if (bpp == 8) {
    row[x] = static_cast<std::uint8_t>(index);
    return;
  }
  const int bit = x * bpp;
  const int shift = 8 - bpp - (bit & 7);
  const unsigned mask = ((1u << bpp) - 1) << shift;
  row[bit >> 3] = static_cast<std::uint8_t>((row[bit >> 3] & ~mask) | ((index << shift) & mask));
}

Colour PaletteColour(const Palette& p, unsigned index) {
  // An index past a short palette shows black, as the system does.
  return index < p.entries.size() ? p.entries[index] : kBlack;
}

}  // namespace

void DecodeRow(const Layout& layout, const std::uint8_t* row, int first, int count, Colour* out) {
  const int bpp = layout.bitsPerPixel;
  if (bpp == 24) {
    const std::uint8_t* p = row + 3 * first;
    for (int i = 0; i < count; ++i, p += 3) out[i] = MakeColour(p[2], p[1], p[0]);
    return;
  }
  if (IsPlainBgr32(layout)) {
    const std::uint8_t* p = row + 4 * first;
    for (int i = 0; i < count; ++i, p += 4) out[i] = MakeColour(p[2], p[1], p[0]);
    return;
  }
  if (bpp <= 8) {
    for (int i = 0; i < count; ++i) out[i] = PaletteColour(layout.palette, IndexAt(row, first + i, bpp));
    return;
  }
  const Channel r = ChannelOf(layout.masks[0]), g = ChannelOf(layout.masks[1]), b = ChannelOf(layout.masks[2]);
  const int bytes = bpp / 8;
  for (int i = 0; i < count; ++i) {
    const std::uint32_t v = ReadWord(row + (first + i) * bytes, bytes);
    out[i] = MakeColour(To8(v, r), To8(v, g), To8(v, b));
  }
}

void EncodeRow(const Layout& layout, const Colour* in, int first, int count, std::uint8_t* row,
               NearestFinder& nearest) {
  const int bpp = layout.bitsPerPixel;
  if (bpp == 24) {
    std::uint8_t* p = row + 3 * first;
    for (int i = 0; i < count; ++i, p += 3) {
      p[0] = static_cast<std::uint8_t>(BlueOf(in[i]));
      p[1] = static_cast<std::uint8_t>(GreenOf(in[i]));
      p[2] = static_cast<std::uint8_t>(RedOf(in[i]));
    }
    return;
  }
  if (IsPlainBgr32(layout)) {
    std::uint8_t* p = row + 4 * first;
    for (int i = 0; i < count; ++i, p += 4) {
      p[0] = static_cast<std::uint8_t>(BlueOf(in[i]));
      p[1] = static_cast<std::uint8_t>(GreenOf(in[i]));
      p[2] = static_cast<std::uint8_t>(RedOf(in[i]));
      p[3] = 0;
    }
    return;
  }
  if (bpp <= 8) {
    for (int i = 0; i < count; ++i) SetIndexAt(row, first + i, bpp, nearest(in[i]));
    return;
  }
  const Channel r = ChannelOf(layout.masks[0]), g = ChannelOf(layout.masks[1]), b = ChannelOf(layout.masks[2]);
  const int bytes = bpp / 8;
  for (int i = 0; i < count; ++i) {
    const std::uint32_t v = From8(RedOf(in[i]), r) | From8(GreenOf(in[i]), g) | From8(BlueOf(in[i]), b);
    WriteWord(row + (first + i) * bytes, bytes, v);
  }
}

Colour DecodePixel(const Layout& layout, const std::uint8_t* row, int x) {
  Colour c;
  DecodeRow(layout, row, x, 1, &c);
  return c;
}

void EncodePixel(const Layout& layout, std::uint8_t* row, int x, Colour colour) {
  NearestFinder nearest(layout.palette);
  EncodeRow(layout, &colour, x, 1, row, nearest);
}

}  // namespace imaging
