// A rectangle of four integers: left, top, right, bottom.
#pragma once

namespace ui {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Rect&) const = default;
};

}  // namespace ui
