// PNG files of every colour type and depth, as libpng writes them from samples computed
// here, and the colour a viewer shows for each of their pixels over white (test-only).
#pragma once
#include <vector>

#include "imaging/colour.h"
#include "png_reference_writer.h"

namespace testsupport {

constexpr int kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6;

struct PngCase {
  const char* name;
  int colourType, depth;
  bool transparency;  // tRNS for grey, RGB and palette files
};

// Grey at every depth, grey and alpha, palettes with and without tRNS, RGB and RGBA at 8
// and 16 bits, keyed grey and RGB.
const std::vector<PngCase>& PngCases();

PngFile MakePngFile(const PngCase& c, bool interlaced, int width, int height);

// Channel value v of maximum m under alpha a of maximum m, over white, at 8 bits.
unsigned ShownOverWhite(double v, double a, double m);
// The pixel of the file as a viewer shows it over white, 16-bit samples rounded to 8.
imaging::Colour ShownPixel(const PngFile& f, int x, int y);

}  // namespace testsupport
