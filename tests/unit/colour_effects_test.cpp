/*
 * Checks the colour effects on small pictures built from a function of x and y. Each test applies
 * an effect in place, so it keeps a copy of the source, or its pixels, when it needs the old
 * colours to work out what to expect. Chequer supplies pure black and white, which reduction and
 * grey must leave alone, and Noise supplies the colours to be matched, inverted or averaged. The
 * format left behind is checked along with the pixels, since some effects change it.
 */
#include <gtest/gtest.h>

#include "imaging/colour_effects.h"
#include "imaging/imaging_error.h"
#include "support/test_pictures.h"

using namespace imaging;
using testsupport::AllPixels;
using testsupport::MakePicture;
using testsupport::Noise;

namespace {
// Black where x + y is even, so (0, 0) is black and (1, 0) white; the negative's test counts on
// that.
Colour Chequer(int x, int y) { return (x + y) % 2 ? kWhite : kBlack; }
}  // namespace

TEST(ColourEffects, ReductionGivesTheFormatItsPaletteAndNearestColours) {
  // 21 wide: whole bytes of 1-bit pixels and a partial one; both kinds of true-colour rows.
  for (const PixelFormat from : {PixelFormat::Device, PixelFormat::Bit24}) {
    const Picture source = MakePicture(21, 5, from, Noise);
    for (const PixelFormat f : {PixelFormat::Bit1, PixelFormat::Bit8}) {
      Picture p = source;
      ReduceColours(p, f);
      EXPECT_EQ(p.Format(), f);
      const Palette& palette = f == PixelFormat::Bit1 ? BlackWhitePalette() : HalftonePalette();
      EXPECT_EQ(p.GetPalette(), palette);
      // The expected entry comes from the source pixel alone, so a reduction that spread its error
      // to neighbouring pixels would fail.
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 21; ++x)
          ASSERT_EQ(p.GetPixel(x, y), palette.entries[NearestIndex(palette, source.GetPixel(x, y))]) << x << "," << y;
    }
  }
}

TEST(ColourEffects, BlackAndWhiteOfBlackAndWhiteKeepsEveryPixel) {
  Picture p = MakePicture(7, 3, PixelFormat::Device, Chequer);
  const auto before = AllPixels(p);
  ReduceColours(p, PixelFormat::Bit1);
  EXPECT_EQ(AllPixels(p), before);
}

TEST(ColourEffects, EmptyPictureStaysEmptyInTheEffectsFormat) {
  Picture p;
  ReduceColours(p, PixelFormat::Bit8);
  EXPECT_TRUE(p.Empty());
  EXPECT_EQ(p.Format(), PixelFormat::Bit8);
  Picture q;
  Negativo(q, q);
  EXPECT_TRUE(q.Empty());
  EXPECT_EQ(q.Format(), PixelFormat::Bit24);
}

TEST(ColourEffects, NegativeInvertsLeavesSource24BitAndTwiceRestores) {
  Picture p = MakePicture(5, 4, PixelFormat::Bit1, Chequer);
  Negativo(p, p);
  EXPECT_EQ(p.Format(), PixelFormat::Bit24);
  EXPECT_EQ(p.GetPixel(0, 0), kWhite);
  EXPECT_EQ(p.GetPixel(1, 0), kBlack);

  const Picture colours = MakePicture(6, 3, PixelFormat::Device, Noise);
  Picture twice = colours;
  Negativo(twice, twice);
  // The complement also sets the top byte, which is no part of the colour, so the mask drops it.
  EXPECT_EQ(twice.GetPixel(2, 1), (~colours.GetPixel(2, 1)) & 0xFFFFFFu);
  Negativo(twice, twice);
  EXPECT_EQ(AllPixels(twice), AllPixels(colours));
  EXPECT_EQ(twice.Format(), PixelFormat::Bit24);
}

TEST(ColourEffects, GreyIsTheMeanWithTheFractionDropped) {
  Picture p = MakePicture(2, 1, PixelFormat::Bit24, [](int x, int) {
    return x == 0 ? MakeColour(254, 255, 255) : MakeColour(1, 1, 0);
  });
  // 254 + 255 + 255 = 764, a third of which is 254.67 and becomes 254; 1 + 1 + 0 = 2 gives 0.67
  // and becomes 0.
  GreyScale(p, 2, 1);
  EXPECT_EQ(p.GetPixel(0, 0), MakeColour(254, 254, 254));
  EXPECT_EQ(p.GetPixel(1, 0), kBlack);
}

TEST(ColourEffects, GreyCoversTheGivenExtentWithinThePicture) {
  const Picture source = MakePicture(100, 60, PixelFormat::Device, Noise);
  Picture half = source;
  GreyScale(half, 50, 30);
  auto isGrey = [](Colour c) { return RedOf(c) == GreenOf(c) && GreenOf(c) == BlueOf(c); };
  // An extent of 50 by 30 ends at (49, 29), the last grey pixel; the next column and the next row
  // keep their colours.
  EXPECT_TRUE(isGrey(half.GetPixel(49, 29)));
  EXPECT_EQ(half.GetPixel(50, 29), source.GetPixel(50, 29));
  EXPECT_EQ(half.GetPixel(49, 30), source.GetPixel(49, 30));

  Picture larger = source;
  GreyScale(larger, 200, 120);
  for (const Colour c : AllPixels(larger)) ASSERT_TRUE(isGrey(c));

  Picture none = source;
  GreyScale(none, 0, 60);
  EXPECT_EQ(AllPixels(none), AllPixels(source));
}

TEST(ColourEffects, GreyInIndexedFormatsStoresNearestEntries) {
  Picture bw = MakePicture(4, 4, PixelFormat::Bit1, Chequer);
  const auto before = AllPixels(bw);
  GreyScale(bw, 4, 4);
  EXPECT_EQ(AllPixels(bw), before);

  Picture p8 = MakePicture(8, 8, PixelFormat::Device, Noise);
  ReduceColours(p8, PixelFormat::Bit8);
  GreyScale(p8, 8, 8);
  // A computed grey must be swapped for an entry of the palette, as the indexed format can store
  // nothing else.
  for (const Colour c : AllPixels(p8)) {
    const Palette& h = HalftonePalette();
    EXPECT_NE(std::find(h.entries.begin(), h.entries.end(), c), h.entries.end());
  }
}
