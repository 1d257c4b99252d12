// What a mark draws beyond its geometry, made when it is placed or changed: a text's
// glyphs and a disc's number through the system's fonts, a pixelation's blocks from the
// picture under it. Made once, it draws the same on every repaint and in every save.
#pragma once
#include <functional>
#include <string>

#include "imaging/coverage.h"
#include "imaging/picture.h"
#include "mark.h"
#include "pixelation.h"

namespace marks {

// Text at a height in pixels, as grey-level coverage.
using TextDrawer = std::function<imaging::Coverage(const std::string& text, int height)>;

struct Makers {
  TextDrawer text;
  RandomFill random;
};

// `below`: the marks under it, which a pixelation is made over (the picture with them
// drawn in), so that what a cover below it hides does not show in its blocks.
void Prepare(Mark& mark, const imaging::Picture& picture, const Marks& below, const Makers& makers);

}  // namespace marks
