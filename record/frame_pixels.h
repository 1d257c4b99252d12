// What the streams compare of a frame: its pixels as 0xRRGGBB, row by row, and the
// rectangle where they differ from what a reader shows.
#pragma once
#include <cstdint>
#include <vector>

#include "imaging/picture.h"
#include "imaging/rect.h"

namespace record {

// The frame's pixels into `out` (sized to it).
void RgbOf(const imaging::Picture& frame, std::vector<std::uint32_t>& out);
// The bounds of the pixels that differ between the two (of `width` a row); empty where
// none does.
imaging::Rect ChangedArea(const std::vector<std::uint32_t>& now, const std::vector<std::uint32_t>& shown, int width,
                          int height);

}  // namespace record
