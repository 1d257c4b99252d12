// A rectangle of four integers: left, top, right, bottom. The window layer uses the
// pictures' own type, so a band drawn on a picture and the control's rectangles are one.
#pragma once
#include "imaging/rect.h"

namespace ui {

using Rect = imaging::Rect;

}  // namespace ui
