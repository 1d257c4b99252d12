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

Colour Mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  const auto c = [t](double x, double y) { return static_cast<unsigned>(std::lround(x + (y - x) * t)); };
  return MakeColour(c(a.r, b.r), c(a.g, b.g), c(a.b, b.b));
}

Picture Blank(int w, int h) { return Picture(w, h, imaging::Layout24()); }

// Fills every pixel with the colour `shade` gives for it.
template <typename Shade>
void Paint(Picture& p, Shade shade) {
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) p.SetPixel(x, y, shade(x, y));
}

void FillRect(Picture& p, int left, int top, int right, int bottom, Colour c) {
  for (int y = std::max(top, 0); y < std::min(bottom, p.Height()); ++y)
    for (int x = std::max(left, 0); x < std::min(right, p.Width()); ++x) p.SetPixel(x, y, c);
}

void Ring(Picture& p, double cx, double cy, double radius, double width, Colour c) {
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (std::fabs(std::hypot(x - cx, y - cy) - radius) <= width / 2) p.SetPixel(x, y, c);
}

void Disc(Picture& p, double cx, double cy, double radius, Colour c) {
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (std::hypot(x - cx, y - cy) <= radius) p.SetPixel(x, y, c);
}

// The corner brackets of a viewfinder inside the given rectangle.
void Brackets(Picture& p, int left, int top, int right, int bottom, int arm, int thick, Colour c) {
  FillRect(p, left, top, left + arm, top + thick, c);
  FillRect(p, left, top, left + thick, top + arm, c);
  FillRect(p, right - arm, top, right, top + thick, c);
  FillRect(p, right - thick, top, right, top + arm, c);
  FillRect(p, left, bottom - thick, left + arm, bottom, c);
  FillRect(p, left, bottom - arm, left + thick, bottom, c);
  FillRect(p, right - arm, bottom - thick, right, bottom, c);
  FillRect(p, right - thick, bottom - arm, right, bottom, c);
}

constexpr Rgb kNight{18, 32, 64}, kDusk{36, 118, 156}, kSky{32, 163, 217}, kDeep{12, 58, 110};
const Colour kWhite = MakeColour(255, 255, 255);
const Colour kSoft = MakeColour(200, 226, 240);

}  // namespace

Picture StartPicture() {
  Picture p = Blank(640, 480);
  Paint(p, [](int x, int y) { return Mix(kNight, kDusk, (y + 0.3 * x) / (480.0 + 0.3 * 640)); });
  Brackets(p, 80, 60, 560, 420, 60, 6, kWhite);
  Ring(p, 320, 240, 46, 3, kSoft);
  FillRect(p, 318, 170, 322, 216, kSoft);
  FillRect(p, 318, 264, 322, 310, kSoft);
  FillRect(p, 250, 238, 296, 242, kSoft);
  FillRect(p, 344, 238, 390, 242, kSoft);
  Disc(p, 112, 92, 9, MakeColour(220, 48, 48));
  return p;
}

Picture AboutBand() {
  Picture p = Blank(376, 70);
  Paint(p, [](int x, int) { return Mix(kSky, kDeep, x / 375.0); });
  // A lens at the right end of the band.
  Disc(p, 318, 35, 26, MakeColour(20, 30, 50));
  Ring(p, 318, 35, 26, 4, kSoft);
  Ring(p, 318, 35, 15, 3, MakeColour(90, 150, 200));
  Disc(p, 310, 27, 5, kWhite);
  Brackets(p, 10, 10, 90, 60, 14, 3, kWhite);
  return p;
}

Picture AboutBadge() {
  Picture p = Blank(82, 24);
  const Colour clear = MakeColour(255, 0, 255);
  Paint(p, [clear](int, int) { return clear; });
  FillRect(p, 4, 3, 78, 21, MakeColour(245, 245, 245));
  FillRect(p, 2, 5, 80, 19, MakeColour(245, 245, 245));
  for (int i = 0; i < 5; ++i) FillRect(p, 10 + 14 * i, 8, 18 + 14 * i, 16, Mix(kSky, kDeep, i / 4.0));
  return p;
}

Picture AgradeBand() {
  Picture p = Blank(376, 94);
  Paint(p, [](int x, int y) { return Mix(Rgb{250, 200, 120}, Rgb{214, 96, 70}, (x + 2.0 * y) / (375.0 + 188.0)); });
  const Colour light = MakeColour(255, 244, 214);
  for (int i = 0; i < 7; ++i) {
    const double cx = 30 + 52 * i, cy = 47 + 22 * std::sin(i * 1.3);
    Disc(p, cx, cy, 3 + (i % 3), light);
    Ring(p, cx, cy, 9 + 2 * (i % 2), 1.5, light);
  }
  return p;
}
