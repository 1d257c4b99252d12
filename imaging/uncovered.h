// A grab of the virtual screen where no monitor shows anything: those pixels are black,
// whatever the system's block transfer left there.
#pragma once
#include <vector>

#include "picture.h"
#include "rect.h"

namespace imaging {

// Makes black every pixel of the picture that none of the rectangles (in the picture's
// own coordinates, any of them partly or wholly outside it) covers.
void BlackenUncovered(Picture& picture, const std::vector<Rect>& covered);

}  // namespace imaging
