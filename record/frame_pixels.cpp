/*
 * Frames of whatever layout are brought to one form, a word for each pixel with its top byte zero,
 * so that two of them can be compared as plain memory.
 */
#include "frame_pixels.h"

#include <algorithm>
#include <cstring>

#include "imaging/pixel_format.h"

namespace record {

void RgbOf(const imaging::Picture& frame, std::vector<std::uint32_t>& out) {
  const int w = frame.Width(), h = frame.Height();
  out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  const bool plain = imaging::IsPlainBgr32(frame.GetLayout());
  for (int y = 0; y < h; ++y) {
    std::uint32_t* to = out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    if (plain) {
      // Blue, green, red and a spare byte: as a little-endian word, 0x..RRGGBB.
      std::memcpy(to, frame.Row(y), static_cast<std::size_t>(w) * 4);
      // A spare byte left in would make pixels of the same colour compare as different.
      for (int x = 0; x < w; ++x) to[x] &= 0xFFFFFFu;
    } else {
      for (int x = 0; x < w; ++x) {
        const imaging::Colour c = frame.GetPixel(x, y);
        to[x] = imaging::RedOf(c) << 16 | imaging::GreenOf(c) << 8 | imaging::BlueOf(c);
      }
    }
  }
}

imaging::Rect ChangedArea(const std::vector<std::uint32_t>& now, const std::vector<std::uint32_t>& shown, int width,
                          int height) {
  // Starts inside out, so that the first differing row sets every edge.
  imaging::Rect area{width, height, 0, 0};
  const std::size_t row = static_cast<std::size_t>(width);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* a = now.data() + static_cast<std::size_t>(y) * row;
    const std::uint32_t* b = shown.data() + static_cast<std::size_t>(y) * row;
    // Past this the row has a differing pixel, which is what stops the two unbounded scans below.
    if (std::memcmp(a, b, row * 4) == 0) continue;
    int left = 0, right = width;
    while (a[left] == b[left]) ++left;
    while (a[right - 1] == b[right - 1]) --right;
    // Right and bottom are exclusive: at width 10, differences at x 3 to 5 in row 2 and x 1 in row
    // 4 give {1, 2, 6, 5}.
    area = {std::min(area.left, left), std::min(area.top, y), std::max(area.right, right), y + 1};
  }
  return area.left < area.right ? area : imaging::Rect{};
}

}  // namespace record
