// The editor's colour effects, each over whole rows.
#pragma once
#include "picture.h"

namespace imaging {

// Black and white (format Bit1) or 256 colours (Bit8): every pixel becomes the nearest
// entry of the format's palette; the picture takes that format and palette.
void ReduceColours(Picture& picture, PixelFormat format);

// The source turns 24-bit in place; the target becomes a 24-bit picture of the source's
// size holding the inverted colours. Source and target may be the same picture.
void Negativo(Picture& source, Picture& target);

// Each pixel of the top-left `width` by `height` extent that lies in the picture becomes
// the grey of its channels' mean, the fraction dropped; nearest entry in indexed formats.
void GreyScale(Picture& picture, int width, int height);

}  // namespace imaging
