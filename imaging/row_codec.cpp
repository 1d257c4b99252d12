/*
 * Moves pixels between a row's stored bytes and colour values. A decode fills an array of colours
 * from a row, an encode writes such an array back, and a conversion chains the two through the
 * caller's scratch unless a direct byte loop fits the pair of layouts. Packed indices,
 * byte-ordered pixels and masked words each have their own branch, picked by bits per pixel.
 * Nothing is kept between calls except what the caller's palette finder holds, so that finder must
 * belong to the palette of the layout being written.
 */
#include "row_codec.h"

#include <bit>

#include "wide_rows.h"

namespace imaging {

namespace {

// One colour field of a masked pixel: where it lies, how far down to shift it, and its largest
// value. Mask 0x07E0 gives shift 5 and max 63. A max of 0 marks an absent field, which the scaling
// functions test before they divide.
struct Channel {
  std::uint32_t mask;
  int shift;
  std::uint32_t max;
};

Channel ChannelOf(std::uint32_t mask) {
  // Counting the trailing zeros of 0 gives 32, and shifting a 32-bit value by 32 is undefined.
  if (mask == 0) return {0, 0, 0};
  const int shift = std::countr_zero(mask);
  return {mask, shift, mask >> shift};
}

unsigned To8(std::uint32_t pixel, const Channel& ch) {
  if (ch.max == 0) return 0;
  const std::uint64_t v = (pixel & ch.mask) >> ch.shift;
  if (ch.max == 255) return static_cast<unsigned>(v);
  // Adding half of max rounds to nearest: 16 in a 5-bit field gives (4080 + 15) / 31 = 132. The
  // 64-bit v keeps the product from overflowing for wide masks.
  return static_cast<unsigned>((v * 255 + ch.max / 2) / ch.max);
}

std::uint32_t From8(unsigned v8, const Channel& ch) {
  if (ch.max == 0) return 0;
  // The reverse scaling, rounded to nearest: 132 into 5 bits gives (4092 + 127) / 255 = 16, the
  // value it was read from.
  const std::uint64_t v = (std::uint64_t{v8} * ch.max + 127) / 255;
  return static_cast<std::uint32_t>(v << ch.shift) & ch.mask;
}

// Byte by byte, lowest first, so that neither the row's alignment nor the processor's byte order
// matters.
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
  // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 starts at bit 16, so shift is 4
  // and it takes the high half of byte 2... x = 3 has shift 0, the low half.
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
  // Read, change and write back, so the neighbours sharing the byte keep their values.
  row[bit >> 3] = static_cast<std::uint8_t>((row[bit >> 3] & ~mask) | ((index << shift) & mask));
}

Colour PaletteColour(const Palette& p, unsigned index) {
  // An index past a short palette shows black, as the system does.
  return index < p.entries.size() ? p.entries[index] : kBlack;
}

// Whole bytes of 1-bit pixels from a byte boundary; the bits of a last partial byte
// beyond `count` are kept.
void EncodeBits(const Colour* in, int count, std::uint8_t* out, NearestFinder& nearest) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    unsigned byte = 0;
    for (int b = 0; b < 8; ++b) byte = (byte << 1) | nearest(in[i + b]);
    *out++ = static_cast<std::uint8_t>(byte);
  }
  // Here `out` already points at the partial byte, so b counts from its top bit.
  for (int b = 0; i < count; ++i, ++b) SetIndexAt(out, b, 1, nearest(in[i]));
}

void Bgr24ToBgrx32(const std::uint8_t* in, std::uint8_t* out, int count) {
  for (int i = 0; i < count; ++i, in += 3, out += 4) {
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
    out[3] = 0;
  }
}

void Bgrx32ToBgr24(const std::uint8_t* in, std::uint8_t* out, int count) {
  for (int i = 0; i < count; ++i, in += 4, out += 3) {
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
  }
}

// Nearer to white than to black by squared distance exactly when the channels add up
// to more than half of 3 * 255 (there is no tie).
template <int kStep>
void ToBlackWhite(const std::uint8_t* in, std::uint8_t* out, int count) {
  int i = 0;
  if (kStep == 4 && WideRows()) {
    // Returns how many pixels it has done. That must be a multiple of 8, because `out` advances by
    // whole bytes and the loops below carry on at a byte boundary.
    i = wide::BlackWhiteRow32(reinterpret_cast<const std::uint32_t*>(in), out, count);
    in += kStep * i;
    out += i / 8;
  }
  for (; i + 8 <= count; i += 8, ++out) {
    unsigned byte = 0;
    // The channels add up to 765 at most, half of which is 382.5: a sum of 382 gives 0, black, and
    // 383 gives 1, white.
    for (int b = 0; b < 8; ++b, in += kStep) byte = (byte << 1) | (unsigned{in[0]} + in[1] + in[2] >= 383u ? 1u : 0u);
    *out = static_cast<std::uint8_t>(byte);
  }
  for (int b = 0; i < count; ++i, ++b, in += kStep)
    SetIndexAt(out, b, 1, unsigned{in[0]} + in[1] + in[2] >= 383u ? 1u : 0u);
}

}  // namespace

void ConvertRow(const Layout& from, const std::uint8_t* in, const Layout& to, std::uint8_t* out, int count,
                NearestFinder& nearest, Colour* scratch) {
  if (from.bitsPerPixel == 24 && IsPlainBgr32(to)) return Bgr24ToBgrx32(in, out, count);
  if (IsPlainBgr32(from) && to.bitsPerPixel == 24) return Bgrx32ToBgr24(in, out, count);
  // The sum test writes 1 for white without consulting `nearest`, so it holds only for exactly
  // this palette.
  if (to.bitsPerPixel == 1 && to.palette == BlackWhitePalette()) {
    if (from.bitsPerPixel == 24) return ToBlackWhite<3>(in, out, count);
    if (IsPlainBgr32(from)) return ToBlackWhite<4>(in, out, count);
  }
  if (to.bitsPerPixel == 8 && to.palette == HalftonePalette()) {
    if (from.bitsPerPixel == 24) return HalftoneRow(in, 3, out, count);
    if (IsPlainBgr32(from)) return HalftoneRow(in, 4, out, count);
  }
  // Any other pair, including two equal layouts, passes through colours, so bits that are not
  // colour, such as alpha, are not carried over.
  DecodeRow(from, in, 0, count, scratch);
  EncodeRow(to, scratch, 0, count, out, nearest);
}

// `first` offsets the row only; `out` is filled from its start.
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
  // Must come before the masked path, where bpp / 8 would be 0 for packed pixels.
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
  if (bpp == 8) {
    for (int i = 0; i < count; ++i) row[first + i] = nearest(in[i]);
    return;
  }
  // Whole bytes can be written only from a byte boundary; a run starting elsewhere goes pixel by
  // pixel below.
  if (bpp == 1 && first % 8 == 0) {
    EncodeBits(in, count, row + first / 8, nearest);
    return;
  }
  if (bpp < 8) {
    for (int i = 0; i < count; ++i) SetIndexAt(row, first + i, bpp, nearest(in[i]));
    return;
  }
  const Channel r = ChannelOf(layout.masks[0]), g = ChannelOf(layout.masks[1]), b = ChannelOf(layout.masks[2]);
  const int bytes = bpp / 8;
  for (int i = 0; i < count; ++i) {
    // Bits outside the three colour masks become 0, an alpha field's included.
    const std::uint32_t v = From8(RedOf(in[i]), r) | From8(GreenOf(in[i]), g) | From8(BlueOf(in[i]), b);
    WriteWord(row + (first + i) * bytes, bytes, v);
  }
}

Colour DecodePixel(const Layout& layout, const std::uint8_t* row, int x) {
  Colour c;
  DecodeRow(layout, row, x, 1, &c);
  return c;
}

unsigned AlphaOf(const Layout& layout, const std::uint8_t* row, int x) {
  const Channel alpha = ChannelOf(layout.masks[3]);
  // Leaves before the row is read, so layouts with no alpha mask, packed ones among them, never
  // reach the word arithmetic below.
  if (alpha.max == 0) return 255;
  const int bytes = layout.bitsPerPixel / 8;
  return To8(ReadWord(row + x * bytes, bytes), alpha);
}

void EncodePixel(const Layout& layout, std::uint8_t* row, int x, Colour colour) {
  // Builds a finder for this one pixel; for runs, call EncodeRow with one finder shared between
  // rows.
  NearestFinder nearest(layout.palette);
  EncodeRow(layout, &colour, x, 1, row, nearest);
}

}  // namespace imaging
