// A picture with no two neighbouring pixels alike, as hard to encode or repaint as a
// busy screen.
#pragma once
#include <cstdint>

#include "imaging/picture.h"

inline imaging::Picture NoisePicture(int width, int height, const imaging::Layout& layout) {
  imaging::Picture p(width, height, layout);
  for (int y = 0; y < p.Height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(p.Row(y));
    for (int x = 0; x < p.Width(); ++x) row[x] = static_cast<std::uint32_t>((x * 2654435761u) ^ (y * 40503u)) & 0xFFFFFFu;
  }
  return p;
}
