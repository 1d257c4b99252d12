/*
 * Converts between units and pixels in integers, widening products to long long against overflow.
 */
#include "dpi.h"

namespace ui {

namespace {

// a * b / c rounded to the nearest, halves away from zero; c > 0.
int MulDivRound(int a, int b, int c) {
  const long long p = static_cast<long long>(a) * b;
  return static_cast<int>(p >= 0 ? (p + c / 2) / c : -((-p + c / 2) / c));
}

// Division alone rounds towards zero; this rounds down, so -7 by 2 gives -4.
long long FloorDiv(long long p, long long c) { return p >= 0 ? p / c : -((-p + c - 1) / c); }

}  // namespace

int ToPixels(int units, int dpi) { return MulDivRound(units, dpi, kDesignDpi); }

int ToUnits(int pixels, int dpi) { return MulDivRound(pixels, kDesignDpi, dpi); }

int UnitsCovering(int pixels, int dpi) {
  // The exact ceiling can be too many, as ToPixels rounds: at 120 DPI, 4 pixels start at 4 units,
  // but 3 already give 4.
  int u = static_cast<int>(-FloorDiv(-static_cast<long long>(pixels) * kDesignDpi, dpi));  // ceiling
  while (ToPixels(u, dpi) < pixels) ++u;
  while (ToPixels(u - 1, dpi) >= pixels) --u;
  return u;
}

int UnitsWithin(int pixels, int dpi) {
  int u = static_cast<int>(FloorDiv(static_cast<long long>(pixels) * kDesignDpi, dpi));
  while (ToPixels(u, dpi) > pixels) --u;
  while (ToPixels(u + 1, dpi) <= pixels) ++u;
  return u;
}

}  // namespace ui
