/*
 * Finds the farthest right and bottom edges of the visible children; with none it gives 0 by 0.
 */
#include "scroll_box.h"

#include <algorithm>

namespace ui {

Size ScrollBox::ContentSize() const {
  Size s;
  for (const Control* c : Children()) {
    if (!c->Visible()) continue;
    s.width = std::max(s.width, c->Left() + c->Width());
    s.height = std::max(s.height, c->Top() + c->Height());
  }
  return s;
}

}  // namespace ui
