/*
 * Checks that large freed pixel blocks are kept as spares and handed out again, and that a picture
 * built on such a block shows none of its old bytes in the row padding. The spares are shared by
 * the whole process, so each test empties them first to start from a known state.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "imaging/picture.h"
#include "imaging/pixel_memory.h"

using namespace imaging;

namespace {
constexpr std::size_t kBig = std::size_t{3} << 20;
}  // namespace

TEST(PixelMemory, FreedLargeBlockIsReusedForTheSameSizeAndSparesStayBounded) {
  ReleaseSpareBlocks();
  void* const first = AllocatePixels(kBig);
  FreePixels(first, kBig);
  EXPECT_EQ(SpareBytes(), kBig);
  void* const again = AllocatePixels(kBig);
  EXPECT_EQ(again, first);
  EXPECT_EQ(SpareBytes(), 0u);
  FreePixels(again, kBig);

  // Many different sizes freed: only a few are kept, within the fixed total.
  for (std::size_t i = 1; i <= 8; ++i) FreePixels(AllocatePixels(kBig * i), kBig * i);
  EXPECT_LE(SpareBytes(), std::size_t{128} << 20);
  ReleaseSpareBlocks();
  EXPECT_EQ(SpareBytes(), 0u);
}

TEST(PixelMemory, PictureBuiltOnAReusedBlockHasZeroRowPadding) {
  // 24-bit rows 1001 pixels wide carry one byte of padding; 1-bit rows a partial byte.
  for (const Layout& layout : {Layout24(), LayoutIndexed(1, BlackWhitePalette())}) {
    ReleaseSpareBlocks();
    // Must equal the size the picture will ask for, or the dirty block is not the one reused.
    const std::size_t bytes = RowStride(1001, layout.bitsPerPixel) * 10000;
    void* const dirty = AllocatePixels(bytes);
    std::fill_n(static_cast<std::uint8_t*>(dirty), bytes, std::uint8_t{0xAB});
    FreePixels(dirty, bytes);
    Picture p = Picture::ToBeFilled(1001, 10000, layout);
    ASSERT_EQ(p.Pixels().data(), dirty) << "the test needs the dirty block back";
    for (int y = 0; y < p.Height(); ++y) std::fill_n(p.Row(y), 1001 * layout.bitsPerPixel / 8, std::uint8_t{0x5A});
    // For 1-bit rows 1001 / 8 gives 125 whole bytes, so the check starts at the byte holding the
    // last pixel, which the fill above left alone and which must be zero too.
    for (int y = 0; y < p.Height(); ++y)
      for (std::size_t i = 1001 * layout.bitsPerPixel / 8; i < p.Stride(); ++i) ASSERT_EQ(p.Row(y)[i], 0) << y;
  }
  ReleaseSpareBlocks();
}
