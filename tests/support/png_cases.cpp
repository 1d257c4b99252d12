/*
 * Builds small PNG descriptions from a fixed arithmetic pattern and works out the colour each
 * pixel must show over white. ShownPixel computes samples and palette indices again from the
 * coordinates instead of unpacking the rows, so it holds for files made by MakePngFile, and the
 * two must keep the same formulas. Palette, alpha table and key are read from the PngFile.
 */
#include "png_cases.h"

#include <algorithm>
#include <cmath>

namespace testsupport {

namespace {

int Channels(int colourType) {
  switch (colourType) {
    case kRgb: return 3;
    case kGreyAlpha: return 2;
    case kRgba: return 4;
    default: return 1;
  }
}

// A sample of channel k at (x, y), spread over the whole range of the depth.
unsigned Sample(int x, int y, int k, int depth) {
  if (depth == 16) return static_cast<unsigned>(x * 2311 + y * 977 + k * 4099) % 65536u;
  // At depth 1, channel 0 is a checkerboard: x * 7 + y * 13 has the parity of x + y.
  return static_cast<unsigned>(x * 7 + y * 13 + k * 29) % (1u << depth);
}

}  // namespace

PngFile MakePngFile(const PngCase& c, bool interlaced, int width, int height) {
  PngFile f;
  f.width = width;
  f.height = height;
  f.colourType = c.colourType;
  f.depth = c.depth;
  f.interlaced = interlaced;
  const int channels = Channels(c.colourType);
  // Depth 8 gets 200 entries, not 256, so the indices wrap at this count here and in ShownPixel.
  const int entries = c.colourType == kPalette ? std::min(1 << c.depth, 200) : 0;
  for (int i = 0; i < entries; ++i)
    f.palette.push_back({static_cast<std::uint8_t>(i * 53), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 11)});
  // Alpha covers just over half the palette, 9 of 16 entries at depth 4; the entries past its end
  // are opaque.
  if (c.transparency && c.colourType == kPalette)
    for (int i = 0; i < entries / 2 + 1; ++i) f.paletteAlpha.push_back(static_cast<std::uint8_t>(i * 97));
  if (c.transparency && c.colourType != kPalette) {
    f.hasKey = true;
    // The key is the sample at (1, 0), so that pixel is transparent in a keyed file; for RGB at
    // depth 8 it is 7, 36, 65.
    for (int k = 0; k < 3; ++k) f.key[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(Sample(1, 0, k, c.depth));
  }
  for (int y = 0; y < height; ++y) {
    // Rounded up to whole bytes (13 one-bit samples take 2) and zeroed, since the packing below
    // ORs samples in.
    std::vector<std::uint8_t> row((static_cast<std::size_t>(width) * channels * c.depth + 7) / 8);
    for (int x = 0; x < width; ++x)
      for (int k = 0; k < channels; ++k) {
        const unsigned v = c.colourType == kPalette ? static_cast<unsigned>(x + 3 * y) % static_cast<unsigned>(entries)
                                                    : Sample(x, y, k, c.depth);
        const std::size_t bit = (static_cast<std::size_t>(x) * channels + k) * c.depth;
        if (c.depth == 16) {
          row[bit / 8] = static_cast<std::uint8_t>(v >> 8);
          row[bit / 8 + 1] = static_cast<std::uint8_t>(v);
        } else {
          // High bits first: at depth 2 with one channel, x = 5 starts at bit 10, so it goes into
          // byte 1 shifted left by 4.
          row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | v << (8 - c.depth - bit % 8));
        }
      }
    f.rows.push_back(std::move(row));
  }
  return f;
}

unsigned ShownOverWhite(double v, double a, double m) {
  // Rounds at the file's own depth before scaling to 8 bits. With m = 255, v = 0 under a = 97
  // gives 158; a = 0 gives white whatever v is.
  const double laid = std::round(v * a / m + m * (m - a) / m);
  return static_cast<unsigned>(std::lround(laid * 255.0 / m));
}

imaging::Colour ShownPixel(const PngFile& f, int x, int y) {
  const double m = (1 << f.depth) - 1;
  if (f.colourType == kPalette) {
    const auto i = static_cast<std::size_t>(x + 3 * y) % f.palette.size();
    const double a = i < f.paletteAlpha.size() ? f.paletteAlpha[i] : 255;
    const auto& e = f.palette[i];
    return imaging::MakeColour(ShownOverWhite(e[0], a, 255), ShownOverWhite(e[1], a, 255), ShownOverWhite(e[2], a, 255));
  }
  unsigned s[4];
  for (int k = 0; k < 4; ++k) s[k] = Sample(x, y, k, f.depth);
  const bool grey = f.colourType == kGrey || f.colourType == kGreyAlpha;
  double a = m;
  if (f.colourType == kGreyAlpha) a = s[1];
  if (f.colourType == kRgba) a = s[3];
  // The key is matched at full depth: two 16-bit samples that round to the same 8-bit value are
  // still told apart.
  if (f.hasKey && (grey ? s[0] == f.key[0] : s[0] == f.key[0] && s[1] == f.key[1] && s[2] == f.key[2])) a = 0;
  if (grey) return imaging::MakeColour(ShownOverWhite(s[0], a, m), ShownOverWhite(s[0], a, m), ShownOverWhite(s[0], a, m));
  return imaging::MakeColour(ShownOverWhite(s[0], a, m), ShownOverWhite(s[1], a, m), ShownOverWhite(s[2], a, m));
}

const std::vector<PngCase>& PngCases() {
  static const std::vector<PngCase> cases = {
    {"grey 1", kGrey, 1, false},        {"grey 2", kGrey, 2, false},         {"grey 4", kGrey, 4, false},
    {"grey 8", kGrey, 8, false},        {"grey 16", kGrey, 16, false},       {"grey 8 keyed", kGrey, 8, true},
    {"grey 2 keyed", kGrey, 2, true},   {"grey alpha 8", kGreyAlpha, 8, false}, {"grey alpha 16", kGreyAlpha, 16, false},
    {"palette 1", kPalette, 1, false},  {"palette 2", kPalette, 2, false},   {"palette 4", kPalette, 4, false},
    {"palette 8", kPalette, 8, false},  {"palette 8 tRNS", kPalette, 8, true}, {"palette 4 tRNS", kPalette, 4, true},
    {"RGB 8", kRgb, 8, false},          {"RGB 16", kRgb, 16, false},         {"RGB 8 keyed", kRgb, 8, true},
    {"RGB 16 keyed", kRgb, 16, true},   {"RGBA 8", kRgba, 8, false},         {"RGBA 16", kRgba, 16, false},
  };
  return cases;
}

}  // namespace testsupport
