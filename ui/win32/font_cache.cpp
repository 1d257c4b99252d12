#include "font_cache.h"

namespace ui::win32 {

namespace {

// The font the windows were designed with: MS Sans Serif at 8 points. Its bitmaps exist
// for 96 and 120 DPI only; at any other DPI the system's scalable cut of the same design
// is asked for by name, rather than leaving the choice to the font mapper.
HFONT MakeFont(int dpi) {
  const int height = -MulDiv(8, dpi, 72);
  const wchar_t* face = dpi == 96 || dpi == 120 ? L"MS Sans Serif" : L"Microsoft Sans Serif";
  return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

}  // namespace

HFONT FontCache::Font(int dpi) {
  auto it = fonts_.find(dpi);
  if (it == fonts_.end()) it = fonts_.emplace(dpi, win::GdiObject<HFONT>(MakeFont(dpi))).first;
  return it->second.Get();
}

}  // namespace ui::win32
