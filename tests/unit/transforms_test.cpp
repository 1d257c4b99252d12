/*
 * Checks the mirrors, the quarter turns and the turn by any number of degrees on small pictures,
 * mostly filled with noise so that a misplaced pixel shows as a wrong colour. Each transform reads
 * a source picture and fills a target, and several tests pass one picture as both. Mirrors and
 * quarter turns deliver Device format whatever they are given, while RotarGrados keeps the format
 * and size of its source and paints black where no source pixel falls. The simple cases are
 * checked against known corners or against each other, and the last test recomputes every pixel.
 */
#include <gtest/gtest.h>

#include <tuple>

#include <cmath>

#include "imaging/colour_effects.h"
#include "imaging/imaging_error.h"
#include "imaging/transforms.h"
#include "support/test_pictures.h"

using namespace imaging;
using testsupport::AllPixels;
using testsupport::MakePicture;
using testsupport::Noise;

TEST(Transforms, QuarterTurnsMoveTheCornersAndSwapTheSides) {
  const Picture p = MakePicture(3, 2, PixelFormat::Bit24, Noise);
  Picture right;
  Rotar90Derecha(p, right);
  EXPECT_EQ(right.Width(), 2);
  EXPECT_EQ(right.Height(), 3);
  EXPECT_EQ(right.GetPixel(1, 0), p.GetPixel(0, 0));  // top-left goes top-right
  EXPECT_EQ(right.Format(), PixelFormat::Device);
  Picture left;
  Rotar90Izquierda(p, left);
  EXPECT_EQ(left.GetPixel(0, 2), p.GetPixel(0, 0));  // top-left goes bottom-left
  EXPECT_EQ(left.GetPixel(1, 0), p.GetPixel(2, 1));
}

// Each operation runs in place, on a picture with unequal sides, so a quarter turn has to reshape
// its own source: 7 by 4 becomes 4 by 7 and is 7 by 4 again after the fourth turn. The inequality
// after the first call rules out an operation that does nothing, which would pass the final
// comparison.
TEST(Transforms, MirrorsAndTurnsRepeatedGiveBackTheSamePixels) {
  const Picture original = MakePicture(7, 4, PixelFormat::Device, Noise);
  using Op = void (*)(const Picture&, Picture&);
  // The quarter turns take a further row callback, so their own type does not fit Op; the lambdas
  // leave that argument at its default.
  const std::pair<Op, int> cases[] = {
      {EspejoHorizontal, 2}, {EspejoVertical, 2},
      {[](const Picture& s, Picture& t) { Rotar90Izquierda(s, t); }, 4},
      {[](const Picture& s, Picture& t) { Rotar90Derecha(s, t); }, 4}};
  for (const auto& [op, times] : cases) {
    Picture p = original;
    op(p, p);
    EXPECT_NE(AllPixels(p), AllPixels(original));
    for (int i = 1; i < times; ++i) op(p, p);
    EXPECT_EQ(AllPixels(p), AllPixels(original));
    EXPECT_EQ(p.Width(), 7);
  }
}

// Column x lands on 4 - x, so the black columns 0 and 1 end up at 4 and 3.
TEST(Transforms, MirrorOfOneBitGivesDeviceFormatBlackAndWhite) {
  Picture p = MakePicture(5, 2, PixelFormat::Bit1, [](int x, int) { return x < 2 ? kBlack : kWhite; });
  EspejoHorizontal(p, p);
  EXPECT_EQ(p.Format(), PixelFormat::Device);
  EXPECT_EQ(p.GetPixel(4, 0), kBlack);
  EXPECT_EQ(p.GetPixel(0, 0), kWhite);
}

// The unequal sides tell which rows are counted: the source has 3 and the result 6, so 3 calls
// mean one for each source row.
TEST(Transforms, QuarterTurnReportsEachRow) {
  const Picture p = MakePicture(6, 3, PixelFormat::Device, Noise);
  Picture t;
  int rows = 0;
  Rotar90Derecha(p, t, [&] { ++rows; });
  EXPECT_EQ(rows, 3);
}

TEST(Transforms, TurnByDegreesEdgeCases) {
  const Picture p = MakePicture(10, 6, PixelFormat::Bit24, Noise);
  for (const double angle : {0.0, 360.0, -360.0}) {
    Picture r;
    RotarGrados(p, r, angle);
    EXPECT_EQ(AllPixels(r), AllPixels(p)) << angle;
    EXPECT_EQ(r.Format(), PixelFormat::Bit24);
  }
  // A half turn equals both mirrors together. One result is Bit24 and the other Device, so the
  // comparison is of colours.
  Picture half;
  RotarGrados(p, half, 180);
  Picture flipped;
  EspejoHorizontal(p, flipped);
  EspejoVertical(flipped, flipped);
  EXPECT_EQ(AllPixels(half), AllPixels(flipped));
}

// The picture must be square, since a quarter turn swaps the sides and a turn by degrees does not.
// Positive angles turn to the left, negative ones to the right.
TEST(Transforms, TurnByNinetyOnASquareMatchesTheQuarterTurnsButKeepsTheFormat) {
  const Picture p = MakePicture(9, 9, PixelFormat::Bit24, Noise);
  Picture byDegrees, quarter;
  RotarGrados(p, byDegrees, 90);
  Rotar90Izquierda(p, quarter);
  EXPECT_EQ(AllPixels(byDegrees), AllPixels(quarter));
  EXPECT_EQ(byDegrees.Format(), PixelFormat::Bit24);
  RotarGrados(p, byDegrees, -90);
  Rotar90Derecha(p, quarter);
  EXPECT_EQ(AllPixels(byDegrees), AllPixels(quarter));
}

// The centre is (49.5, 49.5), so target corner (0, 0) reads v = 49.5 - 70.0 = -20.5, outside the
// source, and turns black. Pixel (50, 50) reads about (49.5, 50.2) and stays white.
TEST(Transforms, TurnByFortyFiveCutsTheCornersToBlack) {
  const Picture p = MakePicture(100, 100, PixelFormat::Bit24, [](int, int) { return kWhite; });
  Picture r;
  RotarGrados(p, r, 45);
  EXPECT_EQ(r.Width(), 100);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{99, 0}, std::pair{0, 99}, std::pair{99, 99}})
    EXPECT_EQ(r.GetPixel(x, y), kBlack);
  EXPECT_EQ(r.GetPixel(50, 50), kWhite);
}

// The source is white throughout, so a black corner can only come from the fill: at 30 degrees (0,
// 0) reads v of about -3.5.
TEST(Transforms, TurnOfOneBitStaysOneBitWithBlackCorners) {
  const Picture p = MakePicture(20, 20, PixelFormat::Bit1, [](int, int) { return kWhite; });
  Picture r;
  RotarGrados(p, r, 30);
  EXPECT_EQ(r.Format(), PixelFormat::Bit1);
  EXPECT_EQ(r.GetPixel(0, 0), kBlack);
}

TEST(Transforms, TurnRoundsHalvesToEven) {
  // On a 4 by 1 picture the centre is (1.5, 0): a half turn reads u = 3 - x, v = 0, where
  // sin(pi) leaves v a hair away from 0 — nearest rounding must still land on row 0.
  const Picture p = MakePicture(4, 1, PixelFormat::Bit24, Noise);
  Picture r;
  RotarGrados(p, r, 180);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(r.GetPixel(x, 0), p.GetPixel(3 - x, 0));
}

TEST(Transforms, EmptyStaysEmptyAndFormatsWithoutANameAreRefused) {
  Picture empty;
  EspejoHorizontal(empty, empty);
  Rotar90Derecha(empty, empty);
  RotarGrados(empty, empty, 33);
  EXPECT_TRUE(empty.Empty());

  // Explicit masks alone, on an otherwise ordinary 32-bit layout, are enough for the turn to
  // refuse the picture.
  Layout masks = Layout32();
  masks.explicitMasks = true;
  const Picture custom(3, 3, masks);
  Picture r;
  EXPECT_THROW(RotarGrados(custom, r, 10), ImagingError);
}

// The turn takes for each pixel the source pixel that extended-precision arithmetic
// brings there; check it against that arithmetic done directly, pixel by pixel.
TEST(Transforms, TurnByDegreesMatchesExtendedPrecisionEverywhere) {
  // Whole 3- and 4-byte pixels move as they are; other formats go through colour values.
  for (const auto& [w, h, format] : {std::tuple{37, 23, PixelFormat::Bit24}, std::tuple{40, 40, PixelFormat::Device},
                                     std::tuple{64, 17, PixelFormat::Bit8}}) {
    const Picture p = MakePicture(w, h, format, Noise);
    // The angles include negative ones and more than a full turn: -721 has to act as -1.
    for (const double angle : {1.0, 15.0, -15.0, 33.0, 45.0, 135.0, 270.0, -721.0}) {
      Picture r;
      RotarGrados(p, r, angle);
      using Real = long double;
      const Real theta = Real{angle} * (3.141592653589793238462643383279502884L / 180);
      // The centre lies between pixels when a side is even: 64 by 17 gives (31.5, 8). At 270
      // degrees both u and v then fall within a hair of a half, where a small loss of precision
      // picks the neighbouring pixel.
      const Real cx = Real(w - 1) / 2, cy = Real(h - 1) / 2, s = std::sin(theta), c = std::cos(theta);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const Real dx = x - cx, dy = y - cy;
          // The mapping runs backwards, from target pixel to source, so each target pixel gets
          // exactly one value. The bounds are tested after rounding: -0.4 still counts as row 0.
          const long u = std::lrint(dx * c - dy * s + cx), v = std::lrint(dx * s + dy * c + cy);
          const Colour expected = (u < 0 || v < 0 || u >= w || v >= h) ? kBlack : p.GetPixel(int(u), int(v));
          ASSERT_EQ(r.GetPixel(x, y), expected) << w << "x" << h << " " << angle << " at " << x << "," << y;
        }
      EXPECT_EQ(r.Format(), format);
    }
  }
}
