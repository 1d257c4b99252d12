/*
 * Keeps one process-wide depth, unsynchronised: set it before other threads read it.
 */
#include "display.h"

namespace imaging {

namespace {
int displayDepth = 32;
}

void SetDisplayDepth(int bitsPerPixel) { displayDepth = bitsPerPixel; }
int DisplayDepth() { return displayDepth; }

}  // namespace imaging
