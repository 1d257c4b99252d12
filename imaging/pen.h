// The pen of a picture's drawing surface, and the fixed white brush.
#pragma once
#include "colour.h"

namespace imaging {

enum class PenMode { Copy, NotXor };  // NotXor: pixel := ~(pen ^ pixel)
enum class PenStyle { Solid, Dot };   // Dot: 3 pixels of pen colour, 3 of white

struct Pen {
  int width = 1;
  Colour colour = kBlack;
  PenMode mode = PenMode::Copy;
  PenStyle style = PenStyle::Solid;
};

inline constexpr Colour kBrushColour = kWhite;

}  // namespace imaging
