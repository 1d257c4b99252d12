// A picture shown smaller than it is: each shown pixel the average of the picture's pixels
// under it (a box filter), so that a half-size screen stays readable and a one-pixel line
// shows as a fainter line rather than vanishing or not, by where it falls.
#pragma once
#include <cstdint>
#include <vector>

#include "picture.h"
#include "rect.h"

namespace imaging {

// The shown pixels of `part` (in the coordinates of the shown width × height, which are
// at most the picture's), as 32-bit BGRX rows of part.Width() pixels. Every shown pixel
// depends on its place alone, so a part gives exactly the pixels of the whole there.
std::vector<std::uint8_t> ShrinkToBgrx(const Picture& picture, int width, int height, const Rect& part);

}  // namespace imaging
