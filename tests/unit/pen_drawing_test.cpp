/*
 * Draws lines and rectangles on small pictures and checks single pixels or the count of black
 * ones. The pen's position, mode, style and width are state held by the picture, so each setter
 * must come before the drawing it should affect, and a line starts where the last move or line
 * ended.
 */
#include <gtest/gtest.h>

#include "imaging/picture.h"
#include "support/test_pictures.h"

using namespace imaging;
using testsupport::AllPixels;
using testsupport::MakePicture;
using testsupport::Noise;

namespace {

Picture White(int w, int h) { return MakePicture(w, h, PixelFormat::Device, [](int, int) { return kWhite; }); }

int CountBlack(const Picture& p) {
  int n = 0;
  for (const Colour c : AllPixels(p)) n += c == kBlack;
  return n;
}

}  // namespace

TEST(PenDrawing, LineLeavesOutTheEndPointAndMovesThere) {
  Picture p = White(10, 3);
  p.MoveTo(1, 1);
  p.LineTo(6, 1);
  EXPECT_EQ(CountBlack(p), 5);
  EXPECT_EQ(p.GetPixel(1, 1), kBlack);
  EXPECT_EQ(p.GetPixel(6, 1), kWhite);
  // Starting from (6, 1) without a MoveTo paints the pixel the first line left out, which shows
  // that LineTo moved the pen there.
  p.LineTo(6, 2);
  EXPECT_EQ(p.GetPixel(6, 1), kBlack);
}

TEST(PenDrawing, RectangleOutlineWithPenInsideWithWhiteBrush) {
  Picture p = MakePicture(6, 5, PixelFormat::Device, [](int, int) { return MakeColour(9, 9, 9); });
  p.Rectangle(1, 1, 5, 4);
  EXPECT_EQ(p.GetPixel(1, 1), kBlack);
  EXPECT_EQ(p.GetPixel(4, 3), kBlack);
  EXPECT_EQ(p.GetPixel(5, 1), MakeColour(9, 9, 9));  // right-1 is the last column
  EXPECT_EQ(p.GetPixel(2, 2), kWhite);
  EXPECT_EQ(p.GetPixel(0, 0), MakeColour(9, 9, 9));
}

TEST(PenDrawing, DottedNotXorRectangleTwiceRestoresEveryPixel) {
  const Picture original = MakePicture(40, 30, PixelFormat::Device, Noise);
  // Besides a plain rectangle: corners given in reverse, one pixel wide, the whole picture, and
  // partly outside it.
  for (const Rect r : {Rect{3, 4, 35, 25}, Rect{30, 20, 2, 2}, Rect{5, 5, 6, 20}, Rect{0, 0, 40, 30}, Rect{-5, 8, 12, 50}}) {
    Picture p = original;
    p.SetPenMode(PenMode::NotXor);
    p.SetPenStyle(PenStyle::Dot);
    p.Rectangle(r.left, r.top, r.right, r.bottom);
    // Without this check, a Rectangle that drew nothing would pass the restore test below.
    EXPECT_NE(AllPixels(p), AllPixels(original));
    p.Rectangle(r.left, r.top, r.right, r.bottom);
    EXPECT_EQ(AllPixels(p), AllPixels(original)) << r.left << "," << r.top;
  }
}

TEST(PenDrawing, DotGapsAreWhiteWhichNotXorLeavesUnchanged) {
  Picture p = MakePicture(20, 1, PixelFormat::Device, [](int, int) { return MakeColour(10, 20, 30); });
  p.SetPenMode(PenMode::NotXor);
  p.SetPenStyle(PenStyle::Dot);
  p.MoveTo(0, 0);
  p.LineTo(12, 0);
  // Black pen under NotXor inverts; the gaps leave pixels as they were.
  EXPECT_EQ(p.GetPixel(0, 0), MakeColour(245, 235, 225));
  // White under NotXor gives back the old value, NOT(255 xor 10) = 10, whereas black gives 255 -
  // 10 = 245.
  EXPECT_EQ(p.GetPixel(3, 0), MakeColour(10, 20, 30));
  EXPECT_EQ(p.GetPixel(6, 0), MakeColour(245, 235, 225));
}

TEST(PenDrawing, PenWidths) {
  Picture p = White(30, 30);
  p.SetPenWidth(-3);
  EXPECT_EQ(p.GetPen().width, 1);
  // Width 0 must still draw a line one pixel thick, hence ten black pixels for ten columns.
  p.SetPenWidth(0);
  p.MoveTo(0, 0);
  p.LineTo(10, 0);
  EXPECT_EQ(CountBlack(p), 10);

  Picture wide = White(30, 30);
  wide.SetPenWidth(7);
  wide.MoveTo(10, 15);
  wide.LineTo(20, 15);
  EXPECT_EQ(wide.GetPixel(20, 15), kBlack);  // round end reaches past the end point
  EXPECT_EQ(wide.GetPixel(22, 15), kBlack);
  // Offset (2, 3) from the end point: 4 + 9 = 13 exceeds 3.5 * 3.5 = 12.25, so the pixel lies
  // outside the round end.
  EXPECT_EQ(wide.GetPixel(22, 18), kWhite);  // but is round, not square
  EXPECT_EQ(wide.GetPixel(15, 18), kBlack);
  EXPECT_EQ(wide.GetPixel(15, 19), kWhite);
}
