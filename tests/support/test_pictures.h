// Small pictures for tests, built pixel by pixel from a rule.
#pragma once
#include <functional>
#include <vector>

#include "imaging/picture.h"

namespace testsupport {

inline imaging::Picture MakePicture(int w, int h, imaging::PixelFormat format,
                                    const std::function<imaging::Colour(int, int)>& colourAt) {
  imaging::Picture p;
  p.SetPixelFormat(format);
  p.SetSize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.SetPixel(x, y, colourAt(x, y));
  return p;
}

// A deterministic mix of colours (no two neighbours alike).
inline imaging::Colour Noise(int x, int y) {
  std::uint32_t v = static_cast<std::uint32_t>(x) * 2654435761u ^ static_cast<std::uint32_t>(y) * 40503u;
  v ^= v >> 13;
  v *= 0x5bd1e995u;
  v ^= v >> 15;
  return v & 0xFFFFFFu;
}

inline std::vector<imaging::Colour> AllPixels(const imaging::Picture& p) {
  std::vector<imaging::Colour> out;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) out.push_back(p.GetPixel(x, y));
  return out;
}

}  // namespace testsupport
