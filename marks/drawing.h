// Marks drawn into a picture: their shapes through the anti-aliasing rasteriser, their
// texts and pixelations from what was made for them beforehand (see preparation.h).
#pragma once
#include "imaging/picture.h"
#include "mark.h"

namespace marks {

// Marks are drawn into 24-bit and 32-bit colour pictures; others (1 and 8 bits, 16 bits,
// a file's own layout) cannot hold their soft colours.
bool TakesMarks(const imaging::Picture& picture);
// Such a picture at 24 bits, every pixel as it showed; one that takes marks unchanged.
void MakeReadyForMarks(imaging::Picture& picture);
// The marks drawn in their order, the last on top, only inside `clip`.
void DrawMarks(imaging::Picture& picture, const Marks& marks, const imaging::Rect& clip);
void DrawMarks(imaging::Picture& picture, const Marks& marks);

}  // namespace marks
