// Design units and the screen's pixels at the usual display scalings.
#include <gtest/gtest.h>

#include "ui/dpi.h"

namespace {
constexpr int kDpis[] = {96, 120, 144, 168, 192, 240};
}

TEST(Dpi, UnitsBecomePixelsAtEveryScaling) {
  const struct {
    int units, dpi, pixels;
  } kCases[] = {
      {404, 96, 404}, {404, 120, 505}, {404, 144, 606}, {404, 192, 808},
      {13, 120, 16},  {13, 144, 20},   {1, 120, 1},     {3, 120, 4},  // 16.25, 19.5, 1.25, 3.75
      {-1, 144, -2},  {-7, 120, -9},   {0, 192, 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(ui::ToPixels(c.units, c.dpi), c.pixels) << c.units << " at " << c.dpi;
}

// Controls that meet in units meet in pixels: edges keep their order and every unit
// comes back from its pixel.
TEST(Dpi, EdgesKeepTheirOrderAndUnitsComeBack) {
  for (const int dpi : kDpis) {
    for (int u = -300; u < 3000; ++u) {
      ASSERT_LE(ui::ToPixels(u, dpi), ui::ToPixels(u + 1, dpi)) << u << " at " << dpi;
      ASSERT_LT(ui::ToPixels(u, dpi), ui::ToPixels(u + 1, dpi)) << "two edges on one pixel at " << dpi;
      ASSERT_EQ(ui::ToUnits(ui::ToPixels(u, dpi), dpi), u) << u << " at " << dpi;
    }
  }
}

TEST(Dpi, UnitsCoveringAndWithinAreTheTightestBounds) {
  for (const int dpi : {72, 96, 120, 144, 192}) {
    for (int p = 0; p < 4000; p += 7) {
      const int cover = ui::UnitsCovering(p, dpi), within = ui::UnitsWithin(p, dpi);
      ASSERT_GE(ui::ToPixels(cover, dpi), p);
      ASSERT_LT(ui::ToPixels(cover - 1, dpi), p);
      ASSERT_LE(ui::ToPixels(within, dpi), p);
      ASSERT_GT(ui::ToPixels(within + 1, dpi), p);
    }
  }
  EXPECT_EQ(ui::UnitsCovering(960, 144), 640);
  EXPECT_EQ(ui::UnitsCovering(961, 144), 641);
  EXPECT_EQ(ui::UnitsWithin(1040, 144), 693);
}
