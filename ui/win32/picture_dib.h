// Drawing a picture of the model on a DC: its rows are already in the layout of a
// top-down device-independent bitmap, so most formats go to the system as they are.
#pragma once
#include <windows.h>

#include "imaging/picture.h"

namespace ui::win32 {

// Draws the whole picture into the rectangle, stretched with good quality when the sizes
// differ.
void DrawPicture(HDC dc, const imaging::Picture& picture, const RECT& to);

}  // namespace ui::win32
