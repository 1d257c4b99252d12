// Turning rows of any layout into colour values and back: the one place that knows how
// each layout stores a pixel. Whole-picture operations go through it row by row.
#pragma once
#include <cstdint>

#include "colour.h"
#include "pixel_format.h"

namespace imaging {

// Reads `count` pixels from `row` starting at column `first`.
void DecodeRow(const Layout& layout, const std::uint8_t* row, int first, int count, Colour* out);

// Writes `count` colours into `row` starting at column `first`; indexed layouts store the
// nearest palette entry found by `nearest`.
void EncodeRow(const Layout& layout, const Colour* in, int first, int count, std::uint8_t* row,
               NearestFinder& nearest);

// Row `in` of layout `from` into row `out` of layout `to`; `scratch` holds `count` colours
// for the conversions that go through colour values.
void ConvertRow(const Layout& from, const std::uint8_t* in, const Layout& to, std::uint8_t* out, int count,
                NearestFinder& nearest, Colour* scratch);

Colour DecodePixel(const Layout& layout, const std::uint8_t* row, int x);
// The alpha of pixel `x` of a masked layout, 0 to 255 by its alpha mask (masks[3]); 255
// for a layout without one.
unsigned AlphaOf(const Layout& layout, const std::uint8_t* row, int x);
void EncodePixel(const Layout& layout, std::uint8_t* row, int x, Colour colour);

}  // namespace imaging
