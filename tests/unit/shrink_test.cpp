// The preview shown smaller than its picture: a box filter whose every part gives the
// pixels of the whole.
#include <gtest/gtest.h>

#include "imaging/shrink.h"
#include "support/test_pictures.h"

using testsupport::MakePicture;

namespace {

std::uint8_t BlueAt(const std::vector<std::uint8_t>& bgrx, int width, int x, int y) {
  return bgrx[(static_cast<std::size_t>(y) * width + x) * 4];
}

}  // namespace

// At half size a one-pixel black line on white shows as a grey line, wherever it falls,
// rather than every other line vanishing.
TEST(Shrink, AOnePixelLineStaysVisibleAtHalfSize) {
  for (int column : {6, 7}) {
    const imaging::Picture p = MakePicture(16, 8, imaging::PixelFormat::Device, [column](int x, int) {
      return x == column ? imaging::kBlack : imaging::kWhite;
    });
    const auto shown = imaging::ShrinkToBgrx(p, 8, 4, {0, 0, 8, 4});
    EXPECT_EQ(BlueAt(shown, 8, 3, 2), 128) << column;
    EXPECT_EQ(BlueAt(shown, 8, 2, 2), 255) << column;
    EXPECT_EQ(BlueAt(shown, 8, 4, 2), 255) << column;
  }
}

// Any part, at any ratio, in any format: the same pixels as the whole at that place.
TEST(Shrink, APartGivesThePixelsOfTheWhole) {
  for (const auto format : {imaging::PixelFormat::Device, imaging::PixelFormat::Bit24, imaging::PixelFormat::Bit8}) {
    const imaging::Picture p = MakePicture(101, 77, format, testsupport::Noise);
    const int w = 43, h = 38;
    const auto whole = imaging::ShrinkToBgrx(p, w, h, {0, 0, w, h});
    for (const imaging::Rect part : {imaging::Rect{3, 5, 4, 38}, imaging::Rect{0, 17, 43, 18}, imaging::Rect{11, 9, 29, 30}}) {
      const auto some = imaging::ShrinkToBgrx(p, w, h, part);
      for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x)
          for (int c = 0; c < 4; ++c)
            ASSERT_EQ(some[(static_cast<std::size_t>(y) * part.Width() + x) * 4 + c],
                      whole[(static_cast<std::size_t>(y + part.top) * w + x + part.left) * 4 + c])
                << static_cast<int>(format) << " at " << x + part.left << "," << y + part.top;
    }
  }
  // A shown size equal to the picture's is the picture itself.
  const imaging::Picture p = MakePicture(5, 3, imaging::PixelFormat::Bit24, testsupport::Noise);
  const auto same = imaging::ShrinkToBgrx(p, 5, 3, {0, 0, 5, 3});
  EXPECT_EQ(BlueAt(same, 5, 4, 2), imaging::BlueOf(p.GetPixel(4, 2)));
}

// Exactly half of a 32-bit picture (the preview of a screen) goes a quicker way, to the
// same pixels as the general filter gives, which a 24-bit copy of the picture still takes.
TEST(Shrink, HalfAThirtyTwoBitPictureIsTheGeneralFiltersHalf) {
  const imaging::Picture p = MakePicture(64, 46, imaging::PixelFormat::Device, testsupport::Noise);
  imaging::Picture general = p;
  general.SetPixelFormat(imaging::PixelFormat::Bit24);
  for (const imaging::Rect part : {imaging::Rect{0, 0, 32, 23}, imaging::Rect{5, 7, 19, 20}}) {
    EXPECT_EQ(imaging::ShrinkToBgrx(p, 32, 23, part), imaging::ShrinkToBgrx(general, 32, 23, part));
  }
}
