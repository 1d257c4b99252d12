#include "preparation.h"

#include <algorithm>
#include <memory>

#include "drawing.h"

namespace marks {

namespace {

// The area as it shows: the picture's pixels (the nearest one for a part past its edges)
// with the marks over them, as a picture of the area's size.
imaging::Picture Underneath(const imaging::Picture& picture, const imaging::Rect& area, const Marks& below) {
  imaging::Picture under(std::max(area.Width(), 0), std::max(area.Height(), 0), imaging::Layout32());
  if (under.Empty() || picture.Empty()) return under;
  for (int y = 0; y < under.Height(); ++y) {
    const int py = std::clamp(area.top + y, 0, picture.Height() - 1);
    for (int x = 0; x < under.Width(); ++x)
      under.SetPixel(x, y, picture.GetPixel(std::clamp(area.left + x, 0, picture.Width() - 1), py));
  }
  Marks moved;
  for (const Mark& m : below) moved.push_back(Moved(m, -area.left, -area.top));
  DrawMarks(under, moved);
  return under;
}

}  // namespace

void Prepare(Mark& mark, const imaging::Picture& picture, const Marks& below, const Makers& makers) {
  switch (FactsOf(mark.kind).made) {
    case Made::Text:
      mark.glyphs = std::make_shared<const imaging::Coverage>(makers.text(mark.text, TextHeight(mark.width)));
      break;
    case Made::Number:
      // The number fills most of the disc.
      mark.glyphs = std::make_shared<const imaging::Coverage>(
          makers.text(std::to_string(mark.number), DiscRadius(mark.width) * 5 / 4));
      break;
    case Made::Blocks: mark.blocks = Pixelated(Underneath(picture, Area(mark), below), makers.random); break;
    case Made::Nothing: break;
  }
}

}  // namespace marks
