/*
 * Exercises a picture's pixel storage: reading and writing single pixels, changing format and
 * size, assigning, and copying rectangles. Colours go in and come out as full RGB whatever the
 * format, so the tests compare what is read back with what the format can hold. Indexed formats
 * answer with a palette entry, and the device format takes its layout from the display depth.
 */
#include <gtest/gtest.h>

#include "imaging/display.h"
#include "imaging/imaging_error.h"
#include "imaging/picture.h"
#include "support/display_depth.h"
#include "support/test_pictures.h"

using namespace imaging;
using testsupport::AllPixels;
using testsupport::MakePicture;
using testsupport::Noise;

TEST(Picture, NewPictureIsEmptyDeviceFormat) {
  const Picture p;
  EXPECT_EQ(p.Width(), 0);
  EXPECT_EQ(p.Height(), 0);
  EXPECT_EQ(p.Format(), PixelFormat::Device);
  EXPECT_EQ(p.GetLayout().bitsPerPixel, 32);  // a true-colour display
}

TEST(Picture, OutsideReadsAllOnesAndWritingThatBackPaintsBlack) {
  Picture p = MakePicture(4, 3, PixelFormat::Bit24, [](int, int) { return kWhite; });
  const Colour outside = p.GetPixel(4, 0);
  EXPECT_EQ(outside, 0xFFFFFFFFu);
  EXPECT_EQ(p.GetPixel(-1, 0), kOutside);
  EXPECT_EQ(p.GetPixel(0, 3), kOutside);
  // The low 24 bits of kOutside are all ones, so merely cutting it down to 24 bits would store
  // white; SetPixel has to treat it differently to give black.
  p.SetPixel(3, 0, outside);
  EXPECT_EQ(p.GetPixel(3, 0), kBlack);
  p.SetPixel(9, 9, kBlack);  // outside: nothing changes, nothing breaks
}

TEST(Picture, SetPixelStoresNearestPaletteEntryInIndexedFormats) {
  Picture bw;
  bw.SetPixelFormat(PixelFormat::Bit1);
  bw.SetSize(2, 1);
  bw.SetPixel(0, 0, MakeColour(200, 190, 180));
  bw.SetPixel(1, 0, MakeColour(90, 20, 10));
  EXPECT_EQ(bw.GetPixel(0, 0), kWhite);
  EXPECT_EQ(bw.GetPixel(1, 0), kBlack);

  Picture p8;
  p8.SetPixelFormat(PixelFormat::Bit8);
  p8.SetSize(1, 1);
  EXPECT_EQ(p8.GetPalette(), HalftonePalette());
  // Each channel lands on the closest multiple of 51: 250 to 255, 3 to 0 and 49 to 51.
  p8.SetPixel(0, 0, MakeColour(250, 3, 49));
  EXPECT_EQ(p8.GetPixel(0, 0), MakeColour(255, 0, 51));
}

TEST(Picture, FormatConversionsKeepOrMapColours) {
  const Picture source = MakePicture(7, 5, PixelFormat::Bit24, Noise);
  Picture device = source;
  device.SetPixelFormat(PixelFormat::Device);
  // At 32 bits per pixel the device format has room for every 24-bit colour, so the trip there and
  // back loses nothing.
  EXPECT_EQ(AllPixels(device), AllPixels(source));
  device.SetPixelFormat(PixelFormat::Bit24);
  EXPECT_EQ(AllPixels(device), AllPixels(source));

  Picture p8 = source;
  p8.SetPixelFormat(PixelFormat::Bit8);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      EXPECT_EQ(p8.GetPixel(x, y), HalftonePalette().entries[NearestIndex(HalftonePalette(), source.GetPixel(x, y))]);
}

TEST(Picture, AssignMakesAnIndependentCopyAndKeepsTheTargetsPen) {
  Picture source = MakePicture(3, 2, PixelFormat::Bit8, Noise);
  Picture target;
  target.SetPenWidth(5);
  target.SetPenColour(MakeColour(1, 2, 3));
  target.Assign(source);
  EXPECT_EQ(target.Format(), PixelFormat::Bit8);
  EXPECT_EQ(AllPixels(target), AllPixels(source));
  EXPECT_EQ(target.GetPen().width, 5);
  EXPECT_EQ(target.GetPen().colour, MakeColour(1, 2, 3));
  // White is a halftone entry and is stored exactly. If the two pictures shared pixels, the target
  // would now read white as well.
  source.SetPixel(0, 0, kWhite);
  EXPECT_NE(target.GetPixel(0, 0), source.GetPixel(0, 0));
}

TEST(Picture, FormatWithoutANameCannotBeAssigned) {
  Layout masks = Layout32();
  // The flag alone makes the format Custom, even though the layout is otherwise the ordinary
  // 32-bit one.
  masks.explicitMasks = true;
  const Picture custom(2, 2, masks);
  EXPECT_EQ(custom.Format(), PixelFormat::Custom);
  Picture target;
  try {
    target.Assign(custom);
    // Reached only if Assign does not throw; FAIL itself records a failure and returns.
    FAIL();
  } catch (const ImagingError& e) {
    EXPECT_STREQ(e.what(), "Invalid pixel format");
  }
}

TEST(Picture, ResizeKeepsTheOverlap) {
  Picture p = MakePicture(5, 4, PixelFormat::Bit24, Noise);
  // Read before the resize, because (2, 1) becomes the last pixel of the 3 by 2 picture.
  const Colour kept = p.GetPixel(2, 1);
  p.SetSize(3, 2);
  EXPECT_EQ(p.GetPixel(2, 1), kept);
  EXPECT_EQ(p.GetPixel(3, 1), kOutside);
}

TEST(Picture, DeviceFormatFollowsTheDisplayDepth) {
  // Must be constructed before the picture, which picks up its layout from the display depth in
  // force.
  const testsupport::DisplayDepthScope sixteenBits(16);
  Picture p;
  EXPECT_EQ(p.GetLayout().bitsPerPixel, 16);
  p.SetSize(1, 1);
  // Channels of 0 and 255 come back unchanged from 16 bits; values between them could be rounded.
  p.SetPixel(0, 0, MakeColour(255, 0, 255));
  EXPECT_EQ(p.GetPixel(0, 0), MakeColour(255, 0, 255));
}

TEST(Picture, CopyRectCopiesEqualRectanglesClipped) {
  const Picture src = MakePicture(6, 6, PixelFormat::Device, Noise);
  Picture dst = MakePicture(4, 4, PixelFormat::Bit24, [](int, int) { return kBlack; });
  // Both rectangles are 4 by 4, but the target ends at column and row 3 and the source at row 5.
  // Target (x, y) takes source (x + 1, y + 2), so (3, 3) comes from (4, 5).
  dst.CopyRect({1, 1, 5, 5}, src, {2, 3, 6, 7});
  EXPECT_EQ(dst.GetPixel(0, 0), kBlack);
  EXPECT_EQ(dst.GetPixel(1, 1), src.GetPixel(2, 3));
  EXPECT_EQ(dst.GetPixel(3, 3), src.GetPixel(4, 5));
}
