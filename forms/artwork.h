// The program's own pictures, drawn in code so that nothing but the program is needed:
// the preview's start picture and the bands of the information dialogs. Each is drawn
// at its design size by default and can be drawn at any other size, every line and mark
// placed for that size (crisp on a scaled display, not blown up).
#pragma once
#include "imaging/picture.h"

// 640 x 480, 24 bits: a viewfinder over a dusk gradient.
imaging::Picture StartPicture(int width = 640, int height = 480);
imaging::Picture AboutBand(int width = 376, int height = 70);    // 24 bits
// 24 bits, drawn transparent (magenta is left out).
imaging::Picture AboutBadge(int width = 82, int height = 24);
imaging::Picture AgradeBand(int width = 376, int height = 94);  // 24 bits
