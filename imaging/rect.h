// A rectangle of pixels: left and top inside, right and bottom just outside.
#pragma once

namespace imaging {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

}  // namespace imaging
