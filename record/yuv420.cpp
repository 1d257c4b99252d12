/*
 * Turns packed RGB pixels into three planes with integer arithmetic alone. The whole-frame
 * overload sizes the planes and passes their full padded extent to the area overload, which does
 * all the converting, one 2x2 block at a time. An area update therefore needs an `out` already
 * sized for the same width and height.
 */
#include "yuv420.h"

#include <algorithm>

namespace record {

namespace {

// BT.709 in 8-bit limited range, in 16-bit fixed point: luma 16-235, colour 16-240.
constexpr int kShift = 16, kHalf = 1 << (kShift - 1);
// The three sum to 56284, so white gives 56284 * 255 + kHalf, which shifts down to 219: luma 235.
constexpr int kYr = 11966, kYg = 40254, kYb = 4064;   // 0.2126, 0.7152, 0.0722 of 219/255
// These three sum to zero, as do the next, so a grey of any brightness lands on exactly 128.
constexpr int kUr = -6597, kUg = -22187, kUb = 28784;  // -0.1146, -0.3854, 0.5 of 224/255
constexpr int kVr = 28784, kVg = -26148, kVb = -2636;  // 0.5, -0.4542, -0.0458 of 224/255

std::uint8_t Luma(std::uint32_t c) {
  const int r = static_cast<int>(c >> 16 & 0xFF), g = static_cast<int>(c >> 8 & 0xFF), b = static_cast<int>(c & 0xFF);
  return static_cast<std::uint8_t>(16 + ((kYr * r + kYg * g + kYb * b + kHalf) >> kShift));
}

}  // namespace

void ToYuv420(const std::vector<std::uint32_t>& rgb, int width, int height, Yuv420& out) {
  out.width = EvenUp(width);
  out.height = EvenUp(height);
  const std::size_t w = static_cast<std::size_t>(out.width), h = static_cast<std::size_t>(out.height);
  out.y.resize(w * h);
  out.u.resize(w / 2 * (h / 2));
  out.v.resize(w / 2 * (h / 2));
  ToYuv420(rgb, width, height, imaging::Rect{0, 0, out.width, out.height}, out);
}

void ToYuv420(const std::vector<std::uint32_t>& rgb, int width, int height, const imaging::Rect& area, Yuv420& out) {
  const std::size_t w = static_cast<std::size_t>(out.width);
  // The blocks the area touches, the padding with them where it reaches the edge.
  const int left = area.left & ~1, top = area.top & ~1;
  // With a width of 5, an area ending at 5 runs to 6, and at() reads column 4 again for x = 5.
  const int right = area.right >= width ? out.width : EvenUp(area.right);
  const int bottom = area.bottom >= height ? out.height : EvenUp(area.bottom);
  const auto at = [&](int x, int y) {  // the padding repeats the edge
    return rgb[static_cast<std::size_t>(std::min(y, height - 1)) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(std::min(x, width - 1))];
  };
  for (int y = top; y < bottom; y += 2) {
    std::uint8_t* y0 = out.y.data() + static_cast<std::size_t>(y) * w;
    std::uint8_t* y1 = y0 + w;
    std::uint8_t* u = out.u.data() + static_cast<std::size_t>(y / 2) * (w / 2);
    std::uint8_t* v = out.v.data() + static_cast<std::size_t>(y / 2) * (w / 2);
    for (int x = left; x < right; x += 2) {
      const std::uint32_t p[4] = {at(x, y), at(x + 1, y), at(x, y + 1), at(x + 1, y + 1)};
      y0[x] = Luma(p[0]);
      y0[x + 1] = Luma(p[1]);
      y1[x] = Luma(p[2]);
      y1[x + 1] = Luma(p[3]);
      int r = 0, g = 0, b = 0;  // the block's sums
      for (const std::uint32_t c : p) {
        r += static_cast<int>(c >> 16 & 0xFF);
        g += static_cast<int>(c >> 8 & 0xFF);
        b += static_cast<int>(c & 0xFF);
      }
      // The sums hold four pixels: two more bits of shift average them, and the rounding half
      // grows to match. Pure blue gives 28784 * 1020 + 131072, shifted down to 112, so u is 240.
      constexpr int kBlockHalf = kHalf << 2;
      u[x / 2] = static_cast<std::uint8_t>(128 + ((kUr * r + kUg * g + kUb * b + kBlockHalf) >> (kShift + 2)));
      v[x / 2] = static_cast<std::uint8_t>(128 + ((kVr * r + kVg * g + kVb * b + kBlockHalf) >> (kShift + 2)));
    }
  }
}

}  // namespace record
