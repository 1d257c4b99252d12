// The program's own pictures, drawn in code so that nothing but the program is needed:
// the preview's start picture and the bands of the information dialogs.
#pragma once
#include "imaging/picture.h"

imaging::Picture StartPicture();  // 640 x 480, 24 bits: a viewfinder over a dusk gradient
imaging::Picture AboutBand();     // 376 x 70, 24 bits
imaging::Picture AboutBadge();    // 82 x 24, 24 bits, drawn transparent (magenta is left out)
imaging::Picture AgradeBand();    // 376 x 94, 24 bits
