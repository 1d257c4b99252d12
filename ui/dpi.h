// The design's units and the screen's pixels. Controls keep their places, sizes and fonts
// in units, which are pixels at 96 DPI (100 % display scaling); the peers map them to the
// pixels of the monitor a window is on. A rectangle is mapped by its edges, not by its
// size, so that controls that meet in units meet in pixels too: no overlap, no gap.
#pragma once
#include "geometry.h"

namespace ui {

inline constexpr int kDesignDpi = 96;

// Nearest pixel (halves away from zero), as the system's MulDiv rounds.
int ToPixels(int units, int dpi);
// Nearest unit; for every DPI of 96 or more, ToUnits(ToPixels(u)) == u.
int ToUnits(int pixels, int dpi);
// The fewest units that cover the pixels: ToPixels(UnitsCovering(p)) >= p.
int UnitsCovering(int pixels, int dpi);
// The most units that fit in the pixels: ToPixels(UnitsWithin(p)) <= p.
int UnitsWithin(int pixels, int dpi);

}  // namespace ui
