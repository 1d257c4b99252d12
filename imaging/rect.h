// The one geometry of the program: a point and a rectangle of pixels (left and top
// inside, right and bottom just outside), whether of a picture, a control or the screen.
#pragma once
#include <algorithm>

namespace imaging {

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
  bool Empty() const { return right <= left || bottom <= top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool Contains(Point p) const { return Contains(p.x, p.y); }
  // Larger by `by` on every side (smaller for a negative `by`).
  Rect Grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
};

// The part both hold; an empty rectangle where they do not meet.
inline Rect Intersect(const Rect& a, const Rect& b) {
  const Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return r.Width() > 0 && r.Height() > 0 ? r : Rect{};
}

// The smallest rectangle that holds both.
inline Rect Union(const Rect& a, const Rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace imaging
