/*
 * Paints the tool pictures from simple shapes instead of loading them. Each GlyphOf makes a Glyph
 * over a canvas filled with kGlyphClear, paints shapes in design units and takes the finished
 * picture out. Every shape is a yes-or-no test handed to Fill, which overwrites whatever was
 * there, so the order of calls within a case decides what lies on top. Pixels that no shape covers
 * keep the clear colour.
 */
#include "tool_glyphs.h"

#include <algorithm>
#include <cmath>

namespace {

using imaging::Colour;
using imaging::MakeColour;
using imaging::Picture;

constexpr double kPi = 3.14159265358979323846;
const Colour kInk = MakeColour(32, 40, 56);
const Colour kBlue = MakeColour(40, 110, 200);
const Colour kRed = MakeColour(210, 50, 40);
const Colour kPaper = MakeColour(255, 255, 255);

// Drawing in the design's 16-by-16 grid, scaled to the picture's side; shapes are tested
// at every pixel's centre, so they come out as crisp at 32 pixels as at 16.
class Glyph {
 public:
  // `s_` is the number of pixels to a design unit: 2.0 for a side of 32.
  explicit Glyph(int side) : p_(GlyphCanvas(side, side)), s_(side / static_cast<double>(kGlyphDesignSide)) {}
  // Moves the picture out, so it must be the last call on a Glyph.
  Picture Take() { return std::move(p_); }

  // `inside` gets design units, not pixels: pixel 3 is tested at 3.5 when the side is 16 and at
  // 1.75 when it is 32. There is no blending; a pixel is painted whole or left alone.
  template <typename Inside>
  void Fill(Inside inside, Colour c) {
    for (int y = 0; y < p_.Height(); ++y)
      for (int x = 0; x < p_.Width(); ++x)
        if (inside((x + 0.5) / s_, (y + 0.5) / s_)) p_.SetPixel(x, y, c);
  }
  // The right and bottom edges are left out, so boxes that share the edge x = 8 meet without a gap
  // or an overlap.
  void Box(double l, double t, double r, double b, Colour c) {
    Fill([=](double x, double y) { return x >= l && x < r && y >= t && y < b; }, c);
  }
  // The border grows inwards from the given bounds; a width of 2.5 is five pixels at side 32.
  void Outline(double l, double t, double r, double b, double w, Colour c) {
    Fill([=](double x, double y) {
      const bool in = x >= l && x < r && y >= t && y < b;
      const bool inner = x >= l + w && x < r - w && y >= t + w && y < b - w;
      return in && !inner;
    }, c);
  }
  // A stroke of width w from (x0, y0) to (x1, y1), round at its ends.
  void Line(double x0, double y0, double x1, double y1, double w, Colour c) {
    Fill([=](double x, double y) {
      const double vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
      // `t` is how far along the stroke its nearest point lies, held to 0..1, which is what rounds
      // the ends. For the stroke (2, 14)-(14, 14) and the point (8, 13.5), t = 72 / 144 = 0.5 and
      // the distance is 0.5, painted when w is 1.6. A stroke of no length becomes a dot instead of
      // dividing by zero.
      const double t = len2 > 0 ? std::clamp(((x - x0) * vx + (y - y0) * vy) / len2, 0.0, 1.0) : 0.0;
      return std::hypot(x0 + t * vx - x, y0 + t * vy - y) <= w / 2;
    }, c);
  }
  void Triangle(double ax, double ay, double bx, double by, double cx, double cy, Colour c) {
    Fill([=](double x, double y) {
      // The sign of this cross product tells on which side of the edge p-q the point lies.
      const auto side = [&](double px, double py, double qx, double qy) { return (qx - px) * (y - py) - (qy - py) * (x - px); };
      const double d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
      // Inside means on the same side of all three edges. Taking either sign lets the corners be
      // given in any order, which the mirrored pairs of triangles below rely on.
      return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
    }, c);
  }
  // An arc of the circle around (cx, cy), from angle a0 to a1 (degrees, counter-clockwise
  // from three o'clock, y down).
  void Arc(double cx, double cy, double r, double w, double a0, double a1, Colour c) {
    Fill([=](double x, double y) {
      // The stroke is centred on the radius: r = 6 and w = 1.6 cover distances from 5.2 to 6.8.
      if (std::fabs(std::hypot(x - cx, y - cy) - r) > w / 2) return false;
      // `cy - y` turns the downward y around, so 90 degrees points up. atan2 gives -180 to 180,
      // and the next line brings the negative half to 180 to 360.
      double a = std::atan2(cy - y, x - cx) * 180 / kPi;
      if (a < 0) a += 360;
      // A start greater than the end passes through zero: from 135 to 45 covers 135 to 360 and 0
      // to 45, three quarters of the circle.
      return a0 <= a1 ? a >= a0 && a <= a1 : a >= a0 || a <= a1;
    }, c);
  }

 private:
  Picture p_;
  double s_;
};

// A quarter turn: an arc of three quarters with its arrow head, clockwise or not.
void Turn(Glyph& g, bool clockwise) {
  g.Arc(8, 8.5, 5, 2, clockwise ? 135 : 315, clockwise ? 45 : 225, kInk);
  if (clockwise) {
    g.Triangle(10.5, 1.5, 15, 5.5, 9.5, 7.5, kBlue);
  } else {
    g.Triangle(5.5, 1.5, 1, 5.5, 6.5, 7.5, kBlue);
  }
}

}  // namespace

Picture GlyphCanvas(int width, int height) {
  Picture p(width, height, imaging::Layout24());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.SetPixel(x, y, kGlyphClear);
  return p;
}

Picture GlyphOf(Herramienta tool, int side) {
  Glyph g(side);
  // Without a default, a value that has no case gives back the clear canvas.
  switch (tool) {
    case Herramienta::Encuadrar:
      // The paper reaches under the frame, whose inner edge is at 3.5, so no clear pixels show
      // between them.
      g.Box(3, 3, 13, 13, kPaper);
      g.Outline(1, 1, 15, 15, 2.5, kBlue);
      break;
    case Herramienta::Duplicar:
      g.Outline(1, 1, 15, 15, 1, kInk);
      g.Box(2, 9, 7, 14, kBlue);
      g.Line(7, 9, 12.5, 3.5, 1.6, kRed);
      g.Triangle(13.5, 2.5, 8.5, 3.5, 12.5, 7.5, kRed);
      break;
    case Herramienta::Reducir:
      g.Outline(1, 1, 15, 15, 1, kInk);
      g.Box(2, 9, 7, 14, kBlue);
      // The same frame and box as Duplicar, with the arrow turned round: here its head points at
      // the box, there away from it. The head is painted over the end of the stroke.
      g.Line(13, 3, 8.5, 7.5, 1.6, kRed);
      g.Triangle(7, 9, 7.5, 4.5, 11.5, 8.5, kRed);
      break;
    case Herramienta::Lapiz:
      g.Line(4, 12, 12.5, 3.5, 3.5, MakeColour(230, 170, 40));
      g.Line(11.5, 4.5, 13.5, 2.5, 3.5, kRed);
      g.Triangle(1.5, 14.5, 2.5, 10.5, 5.5, 13.5, kInk);
      break;
    case Herramienta::GrosorLapiz:
      g.Box(2, 3, 14, 4, kInk);
      g.Box(2, 6, 14, 8, kInk);
      g.Box(2, 10, 14, 14, kInk);
      break;
    case Herramienta::ColorLapiz:
      g.Box(1, 1, 8, 8, kRed);
      g.Box(8, 1, 15, 8, MakeColour(40, 170, 70));
      g.Box(1, 8, 8, 15, kBlue);
      g.Box(8, 8, 15, 15, MakeColour(240, 200, 40));
      // Last, because the squares fill the same bounds and would cover the frame.
      g.Outline(1, 1, 15, 15, 1, kInk);
      break;
    case Herramienta::BlancoNegro:
      g.Box(1, 1, 8, 15, kInk);
      g.Box(8, 1, 15, 15, kPaper);
      g.Outline(1, 1, 15, 15, 1, kInk);
      break;
    case Herramienta::Grises:
      // The ink shows as a border one unit wide around the bands, which fill 2 to 14.
      g.Fill([](double x, double y) { return x >= 1 && x < 15 && y >= 1 && y < 15; }, kInk);
      for (int i = 0; i < 4; ++i) {
        // Gives 40, 110, 180 and 250; a fifth band at this step would go past 255.
        const unsigned v = static_cast<unsigned>(40 + 70 * i);
        g.Box(2 + 3 * i, 2, 5 + 3 * i, 14, MakeColour(v, v, v));
      }
      break;
    case Herramienta::Colores256:
      // Four cells of 3.5 units fill 1 to 15. Red rises and blue falls with the column, while
      // green rises with the row.
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
          g.Box(1 + 3.5 * i, 1 + 3.5 * j, 4.5 + 3.5 * i, 4.5 + 3.5 * j,
                MakeColour(static_cast<unsigned>(60 * i + 40), static_cast<unsigned>(60 * j + 40),
                           static_cast<unsigned>(220 - 50 * i)));
      break;
    case Herramienta::Negativo:
      g.Box(1, 1, 8, 15, kInk);
      g.Box(8, 1, 15, 15, kPaper);
      // Each half of the disc takes the colour of the opposite box, so both boxes must be painted
      // first. The tests x < 8 and x >= 8 split it with no column missed or painted twice.
      g.Fill([](double x, double y) { return x < 8 && std::hypot(x - 8, y - 8) <= 5; }, kPaper);
      g.Fill([](double x, double y) { return x >= 8 && std::hypot(x - 8, y - 8) <= 5; }, kInk);
      g.Outline(1, 1, 15, 15, 1, kInk);
      break;
    case Herramienta::EspejoHorizontal:
      g.Box(7.5, 1, 8.5, 15, kInk);
      // The two triangles mirror each other about x = 8 (6.5 with 9.5, 1 with 15); move a corner
      // of one and the other must follow.
      g.Triangle(6.5, 3, 6.5, 13, 1, 8, kBlue);
      g.Triangle(9.5, 3, 9.5, 13, 15, 8, kRed);
      break;
    case Herramienta::EspejoVertical:
      g.Box(1, 7.5, 15, 8.5, kInk);
      g.Triangle(3, 6.5, 13, 6.5, 8, 1, kBlue);
      g.Triangle(3, 9.5, 13, 9.5, 8, 15, kRed);
      break;
    case Herramienta::Rotar90Izquierda: Turn(g, false); break;
    case Herramienta::Rotar90Derecha: Turn(g, true); break;
    case Herramienta::RotarGrados:
      g.Line(2, 14, 14, 14, 1.6, kInk);
      g.Line(2, 14, 11, 3, 1.6, kInk);
      // Centred on the corner where the two lines meet. The slanted line rises at about 50.7
      // degrees (11 up for 9 across), so an arc ending at 50 just reaches it.
      g.Arc(2, 14, 7, 1.5, 0, 50, kRed);
      break;
  }
  return g.Take();
}

Picture GlyphOf(marks::Tool tool, int side) {
  using marks::Tool;
  Glyph g(side);
  switch (tool) {
    case Tool::Select:
      g.Triangle(3, 1.5, 3, 13, 11.5, 9.5, kInk);
      g.Line(7, 10, 10, 15, 2, kInk);
      break;
    case Tool::Arrow:
      g.Line(2.5, 13.5, 10, 6, 2, kRed);
      // Its tip lies beyond the end of the stroke, so the stroke's round end doesn't blunt the
      // point.
      g.Triangle(14.5, 1.5, 7, 4.5, 11.5, 9, kRed);
      break;
    case Tool::Line: g.Line(2.5, 13.5, 13.5, 2.5, 2, kRed); break;
    case Tool::Rectangle: g.Outline(1.5, 3, 14.5, 13, 1.6, kRed); break;
    // From 0 to 360 takes in every angle, which closes the ring.
    case Tool::Ellipse: g.Arc(8, 8, 6, 1.6, 0, 360, kRed); break;
    case Tool::Highlighter:
      // The band goes first so that the ink line stays visible on it.
      g.Box(1, 5, 15, 11, MakeColour(250, 230, 60));
      g.Box(3, 7.5, 13, 8.5, kInk);
      break;
    case Tool::Text:
      g.Box(2.5, 2, 13.5, 4, kInk);
      g.Box(7, 2, 9, 14, kInk);
      break;
    case Tool::Step:
      g.Fill([](double x, double y) { return std::hypot(x - 8, y - 8) <= 6.5; }, kRed);
      // The stem of a figure 1; the smaller box joins it at x = 7.5 as its flag.
      g.Box(7.5, 4.5, 9.5, 11.5, kPaper);
      g.Box(6, 5, 7.5, 6.5, kPaper);
      break;
    case Tool::Cover:
      g.Outline(1, 3, 15, 13, 1, kInk);
      g.Box(2, 4, 14, 12, kInk);
      break;
    case Tool::Pixelate:
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          // Neighbouring cells always differ, since a step in i adds 1 and a step in j adds 2,
          // modulo 3. The shades are 50, 130 and 210: i = 1, j = 2 gives 5 % 3 = 2, so 210. Blue
          // stays at 220 and tints them all.
          const unsigned v = static_cast<unsigned>(((i + 2 * j) % 3) * 80 + 50);
          g.Box(1.5 + 4.5 * i, 1.5 + 4.5 * j, 6 + 4.5 * i, 6 + 4.5 * j, MakeColour(v, v, 220));
        }
      break;
  }
  return g.Take();
}
