/*
 * Checks nearest-colour lookup on the halftone and black-and-white palettes and on a small
 * hand-made one. A plain search over 256 entries is the reference for the finder object, which is
 * built once for a palette and then called per colour. Equal distances must resolve to the lowest
 * index.
 */
#include <gtest/gtest.h>

#include "imaging/palette.h"

using namespace imaging;

namespace {

std::uint8_t BruteNearest(const Palette& p, Colour c) {
  int best = 1 << 30, index = 0;
  for (int i = 0; i < 256; ++i) {
    const int dr = int(RedOf(p.entries[i])) - int(RedOf(c));
    const int dg = int(GreenOf(p.entries[i])) - int(GreenOf(c));
    const int db = int(BlueOf(p.entries[i])) - int(BlueOf(c));
    const int d = dr * dr + dg * dg + db * db;
    // Strict less-than keeps the lowest index on a tie. The starting value lies above the largest
    // possible distance, 3 * 255 * 255 = 195075.
    if (d < best) best = d, index = i;
  }
  return static_cast<std::uint8_t>(index);
}

}  // namespace

TEST(Palette, HalftoneHoldsBlackWhiteCubeAndGreyRamp) {
  const Palette& p = HalftonePalette();
  ASSERT_EQ(p.entries.size(), 256u);
  EXPECT_EQ(p.entries[0], kBlack);
  EXPECT_EQ(p.entries[215], kWhite);
  EXPECT_EQ(p.entries[36 * 5], MakeColour(255, 0, 0));
  for (int i = 216; i < 256; ++i) {
    const Colour c = p.entries[i];
    EXPECT_TRUE(RedOf(c) == GreenOf(c) && GreenOf(c) == BlueOf(c)) << i;
    EXPECT_NE(RedOf(c) % 51, 0u) << "grey ramp repeats a cube grey at " << i;
  }
}

TEST(Palette, NearestIsExactForEveryEntryAndMatchesFullSearch) {
  const Palette& p = HalftonePalette();
  // Getting i back for each entry also requires that no two entries are equal.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(NearestIndex(p, p.entries[i]), i);
  NearestFinder finder(p);
  for (std::uint32_t c = 0; c < (1u << 24); c += 997) {
    ASSERT_EQ(finder(c), BruteNearest(p, c)) << std::hex << c;
  }
}

TEST(Palette, BlackWhiteSplitsAtTheMiddle) {
  EXPECT_EQ(NearestIndex(BlackWhitePalette(), MakeColour(127, 127, 127)), 0);
  EXPECT_EQ(NearestIndex(BlackWhitePalette(), MakeColour(128, 128, 128)), 1);
  // Red is 255 * 255 from black in squared distance and twice that from white; yellow is the
  // reverse.
  EXPECT_EQ(NearestIndex(BlackWhitePalette(), MakeColour(255, 0, 0)), 0);
  EXPECT_EQ(NearestIndex(BlackWhitePalette(), MakeColour(255, 255, 0)), 1);
}

TEST(Palette, AnyOtherPaletteByFullSearchLowestIndexOnTies) {
  const Palette p{{MakeColour(10, 10, 10), MakeColour(200, 0, 0), MakeColour(10, 10, 10)}};
  EXPECT_EQ(NearestIndex(p, MakeColour(0, 0, 0)), 0);
  EXPECT_EQ(NearestIndex(p, MakeColour(180, 20, 0)), 1);
}
