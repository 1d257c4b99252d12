// What the recorder's tests share: small frames given as 0xRRGGBB pixels, and a GIF read
// by giflib from memory.
#pragma once
#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/picture.h"

namespace testsupport {

constexpr int kFrameWidth = 24, kFrameHeight = 16;
using Pixels = std::vector<std::uint32_t>;  // 0xRRGGBB, row by row

inline imaging::Picture PictureOf(const Pixels& p) {
  imaging::Picture picture(kFrameWidth, kFrameHeight, imaging::Layout32());
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x) {
      const std::uint32_t c = p[static_cast<std::size_t>(y * kFrameWidth + x)];
      picture.SetPixel(x, y, imaging::MakeColour(c >> 16, (c >> 8) & 0xFF, c & 0xFF));
    }
  return picture;
}
inline Pixels Plain(std::uint32_t c) { return Pixels(kFrameWidth * kFrameHeight, c); }
inline Pixels With(Pixels p, int x, int y, std::uint32_t c) {
  p[static_cast<std::size_t>(y * kFrameWidth + x)] = c;
  return p;
}

// giflib's input from bytes in memory.
struct GifBytes {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
  static int Get(GifFileType* gif, GifByteType* to, int count) {
    auto* r = static_cast<GifBytes*>(gif->UserData);
    const int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(count), r->bytes->size() - r->at));
    std::memcpy(to, r->bytes->data() + r->at, static_cast<std::size_t>(n));
    r->at += static_cast<std::size_t>(n);
    return n;
  }
};

}  // namespace testsupport
