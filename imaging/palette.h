// Palettes of 1-bit and 8-bit pictures, and the search for a colour's nearest entry.
#pragma once
#include <cstdint>
#include <vector>

#include "colour.h"

namespace imaging {

struct Palette {
  std::vector<Colour> entries;
  bool operator==(const Palette&) const = default;
};

// Black, then white.
const Palette& BlackWhitePalette();

// Our halftone palette of 256 entries:
//   0..215   a 6x6x6 colour cube, index 36*r + 6*g + b for levels 0, 51, 102, 153, 204,
//            255 (so entry 0 is pure black and entry 215 pure white);
//   216..255 a ramp of 40 greys between the cube's greys, value round(255*k/41), k=1..40.
const Palette& HalftonePalette();

// NearestIndex in the halftone palette, straight from the channels.
std::uint8_t HalftoneIndex(unsigned red, unsigned green, unsigned blue);
// The same for a row of pixels stored blue, green, red, `step` bytes apart.
void HalftoneRow(const std::uint8_t* bgr, int step, std::uint8_t* out, int count);

// Index of the entry nearest to the colour by squared RGB distance; the lowest index
// wins a tie. Exact for every palette; constant time for the two palettes above.
std::uint8_t NearestIndex(const Palette& palette, Colour colour);

// The same search for many colours against one palette: remembers the last answers.
class NearestFinder {
 public:
  explicit NearestFinder(const Palette& palette);
  std::uint8_t operator()(Colour colour);

 private:
  enum class Kind { BlackWhite, Halftone, Other };
  const Palette& palette_;
  Kind kind_;
  // Screen pictures run long stretches of one colour: the last answer is kept.
  Colour lastColour_ = 0xFFFFFFFFu;
  std::uint8_t lastIndex_ = 0;
  std::vector<std::uint32_t> cacheKey_;
  std::vector<std::uint8_t> cacheValue_;
};

}  // namespace imaging
