// The small picture of a tool button, drawn on its face with its left-out colour (the
// top-left pixel's) showing the face, and greyed while the button is disabled.
#pragma once
#include <windows.h>

#include "imaging/picture.h"

namespace ui::win32 {

inline constexpr int kToolGlyphUnits = 16;  // the side of a tool picture at 96 DPI

// The disabled look of a picture, as the system gives a disabled tool picture: its
// colours turned to light greys by their brightness, so that every shape stays apart
// from its neighbours; the left-out colour stays.
imaging::Picture Greyed(const imaging::Picture& glyph);

// Draws the picture centred in `r` (moved by `shift` pixels), its left-out colour
// showing what is there.
void DrawGlyph(HDC dc, const imaging::Picture& glyph, const RECT& r, int shift = 0);

}  // namespace ui::win32
