/*
 * Works out the space a mark takes, whether a click finds it and what a drag makes of it, in free
 * functions that keep no state. The table of kinds settles many of the branches, and Area puts the
 * two dragged points in order where a rectangle is needed. Handles sets an order of points that
 * HandleAt, OppositeHandle and WithHandle share through an index, so a change to that order has to
 * reach them all.
 */
#include "mark.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace marks {

namespace {

double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // A segment of no length would divide by zero, so the distance is then to `a`. The clamp below
  // stops at the ends: from (0,0) to (10,0), the point (14,3) has t 1.4, cut to 1, and is 5 away.
  double t = length2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// How far a point is from an ellipse's outline, roughly in pixels.
double DistanceToEllipse(Point p, const imaging::Rect& r) {
  const double rx = r.Width() / 2.0, ry = r.Height() / 2.0;
  if (rx <= 0 || ry <= 0) return 1e9;
  const double nx = (p.x + 0.5 - (r.left + rx)) / rx, ny = (p.y + 0.5 - (r.top + ry)) / ry;
  // The outline is at 1 in scaled units. Along the longer axis the result is too small: with radii
  // 20 and 10, 4 pixels past the long end count as 2.
  return std::abs(std::hypot(nx, ny) - 1.0) * std::min(rx, ry);
}

}  // namespace

imaging::Rect Area(const Mark& mark) {
  return {std::min(mark.from.x, mark.to.x), std::min(mark.from.y, mark.to.y), std::max(mark.from.x, mark.to.x),
          std::max(mark.from.y, mark.to.y)};
}

int DiscRadius(int width) { return 8 + 2 * std::max(width, 1); }

int TextHeight(int width) { return 12 + 3 * std::max(width, 1); }

imaging::Rect Extent(const Mark& mark) {
  switch (mark.kind) {
    case Kind::Text: {
      // Until Prepare has made the glyphs, a text has no size here and a click finds it only
      // within the slack around its corner.
      const int w = mark.glyphs ? mark.glyphs->width : 0, h = mark.glyphs ? mark.glyphs->height : 0;
      return {mark.from.x, mark.from.y, mark.from.x + w, mark.from.y + h};
    }
    case Kind::Step: {
      // The right and bottom edges are exclusive, hence one more there: width 3 at (50,50) gives r
      // 15 and columns 35 to 65.
      const int r = DiscRadius(mark.width) + 1;
      return {mark.from.x - r, mark.from.y - r, mark.from.x + r + 1, mark.from.y + r + 1};
    }
    case Kind::Arrow: return Area(mark).Grown(3 * mark.width + 8);
    case Kind::Line: return Area(mark).Grown(mark.width / 2 + 2);
    case Kind::Rectangle:
    case Kind::Ellipse: return Area(mark).Grown(1);
    default: return Area(mark);
  }
}

bool IsEmpty(const Mark& mark) {
  // Asked before the shape, since a text is an Anchor too and would otherwise never be empty.
  if (FactsOf(mark.kind).made == Made::Text) return mark.text.empty();
  if (FactsOf(mark.kind).shape == Shape::Anchor) return false;
  // The points are compared, not the area: a level line has an area of no height but still shows.
  if (IsStroke(mark.kind)) return mark.from == mark.to;
  const imaging::Rect r = Area(mark);
  return r.Width() == 0 || r.Height() == 0;
}

Point Constrained(Kind kind, Point from, Point to) {
  const int dx = to.x - from.x, dy = to.y - from.y;
  if (IsStroke(kind)) {
    // The nearest of the eight directions, at the dragged length along it.
    const double pi = std::acos(-1.0);
    const double angle = std::round(std::atan2(dy, dx) / (pi / 4)) * (pi / 4);
    const double length = std::hypot(dx, dy);
    return {from.x + static_cast<int>(std::lround(length * std::cos(angle))),
            from.y + static_cast<int>(std::lround(length * std::sin(angle)))};
  }
  if (IsBox(kind)) {
    // The longer side wins, and a side of 0 counts as positive: a drag by (10,-4) becomes
    // (10,-10), one by (0,-20) becomes (20,-20).
    const int side = std::max(std::abs(dx), std::abs(dy));
    return {from.x + (dx < 0 ? -side : side), from.y + (dy < 0 ? -side : side)};
  }
  return to;
}

bool Hits(const Mark& mark, Point at, int slack) {
  if (FactsOf(mark.kind).hit == Hit::Extent) return Extent(mark).Grown(slack).Contains(at);
  const imaging::Rect area = Area(mark);
  switch (mark.kind) {
    case Kind::Arrow:
    case Kind::Line: return DistanceToSegment(at, mark.from, mark.to) <= mark.width / 2.0 + slack;
    case Kind::Rectangle: {
      // The band reaches further inwards than outwards: width 3 and slack 4 take 4 pixels outside
      // the edge and 7 inside.
      const int edge = std::max(mark.width, 1) + slack;
      return area.Grown(slack).Contains(at.x, at.y) && !area.Grown(-edge).Contains(at.x, at.y);
    }
    case Kind::Ellipse: return DistanceToEllipse(at, area) <= mark.width + slack;
    case Kind::Step: return std::hypot(at.x - mark.from.x, at.y - mark.from.y) <= DiscRadius(mark.width) + slack;
    case Kind::Text:
    case Kind::Highlighter:
    case Kind::Cover:
    case Kind::Pixelate: break;  // by their extent, above
  }
  return false;
}

std::optional<std::size_t> MarkAt(const Marks& marks, Point at, int slack) {
  for (std::size_t i = marks.size(); i-- > 0;)
    if (Hits(marks[i], at, slack)) return i;
  return std::nullopt;
}

std::vector<Point> Handles(const Mark& mark) {
  if (IsStroke(mark.kind)) return {mark.from, mark.to};
  if (!IsBox(mark.kind)) return {};  // placed at a point: moved only
  // Corners go by `from` and `to`, not by left and top, so an index keeps its corner when the box
  // is dragged inside out.
  return {mark.from, {mark.to.x, mark.from.y}, mark.to, {mark.from.x, mark.to.y}};
}

std::optional<int> HandleAt(const Mark& mark, Point at, int slack) {
  const std::vector<Point> handles = Handles(mark);
  for (std::size_t i = 0; i < handles.size(); ++i)
    if (std::abs(handles[i].x - at.x) <= slack && std::abs(handles[i].y - at.y) <= slack) return static_cast<int>(i);
  return std::nullopt;
}

Point OppositeHandle(const Mark& mark, int handle) {
  const std::vector<Point> handles = Handles(mark);
  // Corner 3 gives (3 + 2) % 4 = 1, a stroke's end 1 gives 0. The mark must have handles, or the
  // modulo is by zero.
  const int across = IsStroke(mark.kind) ? 1 : 2;
  return handles[static_cast<std::size_t>(handle + across) % handles.size()];
}

// Glyphs and blocks come along unchanged, so a moved pixelation shows its old place's blocks until
// Prepare runs again.
Mark Moved(Mark mark, int dx, int dy) {
  mark.from = {mark.from.x + dx, mark.from.y + dy};
  mark.to = {mark.to.x + dx, mark.to.y + dy};
  return mark;
}

bool SameLook(const Mark& a, const Mark& b) {
  const bool width = FactsOf(a.kind).drawsWidth;
  const bool colour = FactsOf(a.kind).drawsColour;
  return a.kind == b.kind && a.from == b.from && a.to == b.to && a.text == b.text && (!width || a.width == b.width) &&
         (!colour || a.colour == b.colour);
}

Mark WithHandle(Mark mark, int handle, Point to) {
  if (IsStroke(mark.kind)) {
    (handle == 0 ? mark.from : mark.to) = to;
    return mark;
  }
  // Corners in order: from, (to.x, from.y), to, (from.x, to.y).
  switch (handle) {
    case 0: mark.from = to; break;
    // Leaves from.x and to.y alone, which are corner 3, the one across.
    case 1: mark.to.x = to.x, mark.from.y = to.y; break;
    case 2: mark.to = to; break;
    case 3: mark.from.x = to.x, mark.to.y = to.y; break;
    default: break;
  }
  return mark;
}

int NextNumber(const Marks& marks) {
  int highest = 0;
  for (const Mark& m : marks)
    if (m.kind == Kind::Step) highest = std::max(highest, m.number);
  return highest + 1;
}

}  // namespace marks
