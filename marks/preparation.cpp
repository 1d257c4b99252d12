#include "preparation.h"

#include <memory>

namespace marks {

void Prepare(Mark& mark, const imaging::Picture& picture, const Makers& makers) {
  switch (mark.kind) {
    case Kind::Text:
      mark.glyphs = std::make_shared<const imaging::Coverage>(makers.text(mark.text, TextHeight(mark.width)));
      break;
    case Kind::Step:
      // The number fills most of the disc.
      mark.glyphs = std::make_shared<const imaging::Coverage>(
          makers.text(std::to_string(mark.number), DiscRadius(mark.width) * 5 / 4));
      break;
    case Kind::Pixelate: mark.blocks = Pixelated(picture, Area(mark), makers.random); break;
    default: break;
  }
}

}  // namespace marks
