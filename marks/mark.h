// A mark on the editor's picture: an arrow, a line, a box, an ellipse, a highlighter, a
// text, a numbered disc, a cover or a pixelation. It stays above the picture, editable,
// until a command changes the picture's pixels and draws it in. Geometry is in picture
// pixels.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "imaging/colour.h"
#include "imaging/coverage.h"
#include "imaging/picture.h"
#include "imaging/rect.h"
#include "kinds.h"

namespace marks {

using imaging::Point;

inline constexpr imaging::Colour kRed = imaging::MakeColour(255, 0, 0);
// A highlighter's own: laid over by multiplying, yellow leaves dark text dark and a light
// background bright, where red over a dark or blue picture gives a near-black box.
inline constexpr imaging::Colour kHighlighterYellow = imaging::MakeColour(255, 230, 0);

struct Mark {
  Kind kind = Kind::Line;
  // Dragged from `from` to `to`; a text's top-left corner and a disc's centre are `from`.
  Point from, to;
  imaging::Colour colour = kRed;
  int width = 3;
  std::string text;  // UTF-8, lines apart at '\n'
  int number = 0;    // a disc's
  // Made once for the mark's text and place (see Prepare), shared by the history's copies.
  std::shared_ptr<const imaging::Coverage> glyphs;  // a text's, a disc's number
  std::shared_ptr<const imaging::Picture> blocks;   // a pixelation's, of its area's size
};

using Marks = std::vector<Mark>;

// The rectangle from `from` to `to`, whichever way it was dragged.
imaging::Rect Area(const Mark& mark);
// A disc's radius, and a text's height in pixels: both follow the width.
int DiscRadius(int width);
int TextHeight(int width);
// Everything the mark draws, with a pixel to spare for its soft edges.
imaging::Rect Extent(const Mark& mark);
// A mark too small to show (a shape's drag that did not move, a text with nothing typed).
bool IsEmpty(const Mark& mark);

// With Shift: a line at the nearest multiple of 45°, a square, a circle.
Point Constrained(Kind kind, Point from, Point to);

// The mark under a point, the topmost (the last) first; `slack` pixels around thin edges.
bool Hits(const Mark& mark, Point at, int slack);
std::optional<std::size_t> MarkAt(const Marks& marks, Point at, int slack);
// Where a selected mark shows its handles: a stroke's two ends, a box's four corners,
// none for a text or a disc (they move only).
std::vector<Point> Handles(const Mark& mark);
std::optional<int> HandleAt(const Mark& mark, Point at, int slack);
// Where the handle across from `handle` is: the stroke's other end, the box's opposite
// corner, which stays while `handle` is dragged.
Point OppositeHandle(const Mark& mark, int handle);
Mark Moved(Mark mark, int dx, int dy);
// The two draw the same: same kind, place, size and text, and the width and colour
// where the kind draws them (a cover draws no width, a pixelation neither).
bool SameLook(const Mark& a, const Mark& b);
// The handle dragged to `to`; a box's opposite corner stays.
Mark WithHandle(Mark mark, int handle, Point to);

// A new disc's number: the highest present plus one.
int NextNumber(const Marks& marks);

}  // namespace marks
