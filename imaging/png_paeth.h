// PNG's Paeth predictor: of the pixels to the left, above and above-left, the one nearest
// to left + above - above-left (ties to the left, then above). The writer filters with it
// and the reader undoes it.
#pragma once
#include <cstdint>
#include <cstdlib>

namespace imaging {

inline std::uint8_t PaethPredictor(int left, int above, int aboveLeft) {
  const int p = left + above - aboveLeft;
  const int toLeft = std::abs(p - left), toAbove = std::abs(p - above), toAboveLeft = std::abs(p - aboveLeft);
  return static_cast<std::uint8_t>(toLeft <= toAbove && toLeft <= toAboveLeft ? left
                                   : toAbove <= toAboveLeft                   ? above
                                                                              : aboveLeft);
}

}  // namespace imaging
