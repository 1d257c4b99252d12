/*
 * Draws the program's decorative pictures from code at whatever size is asked for, instead of
 * scaling stored images. Each public function sets up a Drawing with its design size, paints a
 * background over every pixel, lays shapes on it and takes the finished picture out. Later shapes
 * overwrite earlier ones, so the order of the calls is the stacking order.
 */
#include "artwork.h"

#include <algorithm>
#include <cmath>

namespace {

using imaging::Colour;
using imaging::MakeColour;
using imaging::Picture;

struct Rgb {
  double r, g, b;
};

// Blends linearly from a at 0 to b at 1. Clamping t keeps each channel between its two ends, so
// nothing negative reaches the unsigned cast. Halfway from kSky to kDeep, green is 163 - 52.5 =
// 110.5, which rounds to 111.
Colour Mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  const auto c = [t](double x, double y) { return static_cast<unsigned>(std::lround(x + (y - x) * t)); };
  return MakeColour(c(a.r, b.r), c(a.g, b.g), c(a.b, b.b));
}

// A picture of the given size whose drawing takes design coordinates: x and y scale with
// the width and the height, lengths (radii, thicknesses) with the smaller of the two.
class Drawing {
 public:
  // s_ is computed from sx_ and sy_, so it must stay declared after them. A 640 by 480 design
  // drawn at 1280 by 480 has scales 2 and 1 and lengths at 1, which keeps circles round.
  Drawing(int designWidth, int designHeight, int width, int height)
      : p_(width, height, imaging::Layout24()),
        sx_(static_cast<double>(width) / designWidth),
        sy_(static_cast<double>(height) / designHeight),
        s_(std::min(sx_, sy_)) {}

  // Moves the picture out, so it has to be the last call on a Drawing.
  Picture Take() { return std::move(p_); }

  // Fills every pixel with the colour `shade` gives for its design coordinates.
  template <typename Shade>
  void Paint(Shade shade) {
    // Samples at pixel centres: at scale 2, pixels 0 and 1 give -0.25 and 0.25, evenly around
    // design coordinate 0. Shades can therefore receive values slightly outside the design range.
    for (int y = 0; y < p_.Height(); ++y)
      for (int x = 0; x < p_.Width(); ++x) p_.SetPixel(x, y, shade((x + 0.5) / sx_ - 0.5, (y + 0.5) / sy_ - 0.5));
  }

  void FillRect(double left, double top, double right, double bottom, Colour c) {
    FillPixels(X(left), Y(top), X(right), Y(bottom), c);
  }

  // The radius runs to the middle of the band: radius 46 and width 3 cover distances from 44.5 to
  // 47.5. The test compares pixel distances, hence the scaling by s_.
  void Ring(double cx, double cy, double radius, double width, Colour c) {
    Round(cx, cy, radius + width / 2, [&](double d) { return std::fabs(d - radius * s_) <= width * s_ / 2; }, c);
  }

  void Disc(double cx, double cy, double radius, Colour c) {
    Round(cx, cy, radius, [&](double d) { return d <= radius * s_; }, c);
  }

  // The corner brackets of a viewfinder inside the given rectangle.
  void Brackets(double left, double top, double right, double bottom, double arm, double thick, Colour c) {
    // Two bars per corner, measured inwards from the rounded corner, so the outer edges line up at
    // any scale.
    const int l = X(left), t = Y(top), r = X(right), b = Y(bottom);
    const int a = Len(arm), k = Len(thick);
    FillPixels(l, t, l + a, t + k, c);
    FillPixels(l, t, l + k, t + a, c);
    FillPixels(r - a, t, r, t + k, c);
    FillPixels(r - k, t, r, t + a, c);
    FillPixels(l, b - k, l + a, b, c);
    FillPixels(l, b - a, l + k, b, c);
    FillPixels(r - a, b - k, r, b, c);
    FillPixels(r - k, b - a, r, b, c);
  }

 private:
  int X(double x) const { return static_cast<int>(std::lround(x * sx_)); }
  int Y(double y) const { return static_cast<int>(std::lround(y * sy_)); }
  // At least one pixel, so that thin bracket lines survive in a small picture.
  int Len(double length) const { return std::max(1, static_cast<int>(std::lround(length * s_))); }

  // Right and bottom are exclusive, and whatever lies outside the picture is clipped.
  void FillPixels(int left, int top, int right, int bottom, Colour c) {
    for (int y = std::max(top, 0); y < std::min(bottom, p_.Height()); ++y)
      for (int x = std::max(left, 0); x < std::min(right, p_.Width()); ++x) p_.SetPixel(x, y, c);
  }

  // Every pixel within `reach` design units of the centre whose distance passes `inside`.
  template <typename Inside>
  void Round(double cx, double cy, double reach, Inside inside, Colour c) {
    // The centre uses the inverse of Paint's mapping; the extra pixel in r keeps rounding from
    // cutting the edge off.
    const double px = (cx + 0.5) * sx_ - 0.5, py = (cy + 0.5) * sy_ - 0.5, r = reach * s_ + 1;
    for (int y = std::max(0, static_cast<int>(py - r)); y <= std::min(p_.Height() - 1, static_cast<int>(py + r)); ++y)
      for (int x = std::max(0, static_cast<int>(px - r)); x <= std::min(p_.Width() - 1, static_cast<int>(px + r)); ++x)
        if (inside(std::hypot(x - px, y - py))) p_.SetPixel(x, y, c);
  }

  Picture p_;
  double sx_, sy_, s_;
};

constexpr Rgb kNight{18, 32, 64}, kDusk{36, 118, 156}, kSky{32, 163, 217}, kDeep{12, 58, 110};
const Colour kWhite = MakeColour(255, 255, 255);
const Colour kSoft = MakeColour(200, 226, 240);

}  // namespace

Picture StartPicture(int width, int height) {
  Drawing d(640, 480, width, height);
  // The divisor is the value at the bottom right corner, 480 + 192 = 672, so the blend runs
  // diagonally and is half done at the centre.
  d.Paint([](double x, double y) { return Mix(kNight, kDusk, (y + 0.3 * x) / (480.0 + 0.3 * 640)); });
  d.Brackets(80, 60, 560, 420, 60, 6, kWhite);
  d.Ring(320, 240, 46, 3, kSoft);
  // The four crosshair lines cross the ring and stop 24 units short of the centre.
  d.FillRect(318, 170, 322, 216, kSoft);
  d.FillRect(318, 264, 322, 310, kSoft);
  d.FillRect(250, 238, 296, 242, kSoft);
  d.FillRect(344, 238, 390, 242, kSoft);
  d.Disc(112, 92, 9, MakeColour(220, 48, 48));
  return d.Take();
}

Picture AboutBand(int width, int height) {
  Drawing d(376, 70, width, height);
  d.Paint([](double x, double) { return Mix(kSky, kDeep, x / 375.0); });
  // A lens at the right end of the band.
  d.Disc(318, 35, 26, MakeColour(20, 30, 50));
  // Covers distances 24 to 28, hiding the disc's edge at 26.
  d.Ring(318, 35, 26, 4, kSoft);
  d.Ring(318, 35, 15, 3, MakeColour(90, 150, 200));
  d.Disc(310, 27, 5, kWhite);
  d.Brackets(10, 10, 90, 60, 14, 3, kWhite);
  return d.Take();
}

Picture AboutBadge(int width, int height) {
  Drawing d(82, 24, width, height);
  const Colour clear = MakeColour(255, 0, 255);
  d.Paint([clear](double, double) { return clear; });
  // The two overlapping rectangles leave a notch of 2 by 2 units at each corner, where the
  // background colour stays.
  d.FillRect(4, 3, 78, 21, MakeColour(245, 245, 245));
  d.FillRect(2, 5, 80, 19, MakeColour(245, 245, 245));
  for (int i = 0; i < 5; ++i) d.FillRect(10 + 14 * i, 8, 18 + 14 * i, 16, Mix(kSky, kDeep, i / 4.0));
  return d.Take();
}

Picture AgradeBand(int width, int height) {
  Drawing d(376, 94, width, height);
  d.Paint([](double x, double y) { return Mix(Rgb{250, 200, 120}, Rgb{214, 96, 70}, (x + 2.0 * y) / (375.0 + 188.0)); });
  const Colour light = MakeColour(255, 244, 214);
  // The sine moves the centres at most 22 units from the middle, and the largest ring reaches
  // 11.75 more, so everything stays within the 94 units of height.
  for (int i = 0; i < 7; ++i) {
    const double cx = 30 + 52 * i, cy = 47 + 22 * std::sin(i * 1.3);
    d.Disc(cx, cy, 3 + (i % 3), light);
    d.Ring(cx, cy, 9 + 2 * (i % 2), 1.5, light);
  }
  return d.Take();
}
