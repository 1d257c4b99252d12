// A frame as H.264 takes it: luma a pixel each, the two colour planes a 2x2 block each, in
// BT.709's limited range, as players assume for a picture of this size and as the stream
// says. The sizes are even: an odd width or height gets its last column or row again,
// rather than losing one the user chose.
#pragma once
#include <cstdint>
#include <vector>

#include "imaging/rect.h"

namespace record {

struct Yuv420 {
  int width = 0, height = 0;  // even
  std::vector<std::uint8_t> y, u, v;
};

// The even size that holds width x height.
inline int EvenUp(int n) { return n + (n & 1); }

// Pixels as 0xRRGGBB, `width` a row, into `out` (sized to them, padded to even).
void ToYuv420(const std::vector<std::uint32_t>& rgb, int width, int height, Yuv420& out);
// Only the pixels in `area` again (with the 2x2 blocks it touches), the rest of `out` as
// it was: what a frame changed of the last one.
void ToYuv420(const std::vector<std::uint32_t>& rgb, int width, int height, const imaging::Rect& area, Yuv420& out);

}  // namespace record
