/*
 * Makes a greyed copy of a tool picture and draws pictures onto a button face, both taking the
 * top-left pixel's colour as the left-out one.
 */
#include "tool_glyph.h"

#include "picture_dib.h"
#include "win32/handles.h"

namespace ui::win32 {

imaging::Picture Greyed(const imaging::Picture& glyph) {
  const imaging::Colour key = glyph.GetPixel(0, 0);
  const auto shadow = static_cast<imaging::Colour>(GetSysColor(COLOR_BTNSHADOW));
  const unsigned dark = (imaging::RedOf(shadow) * 30 + imaging::GreenOf(shadow) * 59 + imaging::BlueOf(shadow) * 11) / 100;
  imaging::Picture out = glyph;
  for (int y = 0; y < glyph.Height(); ++y)
    for (int x = 0; x < glyph.Width(); ++x) {
      const imaging::Colour c = glyph.GetPixel(x, y);
      if (c == key) continue;
      // Black ink becomes the shadow colour, white stays white, and what lies between
      // keeps its order.
      const unsigned light = (imaging::RedOf(c) * 30 + imaging::GreenOf(c) * 59 + imaging::BlueOf(c) * 11) / 100;
      // With a shadow brightness of 128, black gives 128, a brightness of 100 gives 128 + 49 =
      // 177, and white gives 255.
      const unsigned grey = dark + light * (255 - dark) / 255;
      imaging::Colour g = imaging::MakeColour(grey, grey, grey);
      // With that shadow and a left-out grey of 192, ink of brightness 129 also comes to 192 and
      // would vanish in DrawGlyph; flipping the lowest bit keeps it visible.
      if (g == key) g ^= 1;  // never the left-out colour
      out.SetPixel(x, y, g);
    }
  return out;
}

void DrawGlyph(HDC dc, const imaging::Picture& glyph, const RECT& r, int shift) {
  const int w = glyph.Width(), h = glyph.Height();
  const int left = r.left + (r.right - r.left - w) / 2 + shift, top = r.top + (r.bottom - r.top - h) / 2 + shift;
  // TransparentBlt needs a DC as its source, so the glyph is first drawn into a memory bitmap.
  win::MemoryDc memory(dc);
  win::GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, w, h));
  const win::SelectGuard select(memory.Get(), bitmap.Get());
  DrawPicture(memory.Get(), glyph, RECT{0, 0, w, h});
  TransparentBlt(dc, left, top, w, h, memory.Get(), 0, 0, w, h, static_cast<UINT>(glyph.GetPixel(0, 0)));
}

}  // namespace ui::win32
