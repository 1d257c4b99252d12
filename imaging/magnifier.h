// What the frozen screen shows of the grab: the whole of it dimmed, and the pixels
// around a point enlarged.
#pragma once
#include "picture.h"

namespace imaging {

// The picture darker, in 32-bit BGRX: what is not being chosen steps back.
Picture Dimmed(const Picture& picture);

// `cells` by `cells` pixels of the picture centred on (x, y), each `factor` pixels square,
// in 32-bit BGRX; pixels beyond the picture are black. The centre pixel is framed, and a
// crosshair through it runs to the edges, each in the contrary of the colour under it.
Picture Magnified(const Picture& picture, int x, int y, int cells, int factor);

}  // namespace imaging
