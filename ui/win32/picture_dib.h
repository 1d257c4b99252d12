// Drawing a picture of the model on a DC: its rows are already in the layout of a
// top-down device-independent bitmap, so most formats go to the system as they are.
#pragma once
#include <windows.h>

#include "imaging/picture.h"

namespace ui::win32 {

// Draws the whole picture into the rectangle, stretched with good quality when the sizes
// differ. With `only`, just the rows and columns of the picture that land in that part of
// the rectangle are drawn (a repaint of a few strips of a large stretched picture).
void DrawPicture(HDC dc, const imaging::Picture& picture, const RECT& to, const RECT* only = nullptr);

}  // namespace ui::win32
