// The tool pictures as the system draws them disabled: each keeps its shape.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "forms/tool_glyphs.h"
#include "ui/win32/tool_glyph.h"

namespace {

unsigned Brightness(imaging::Colour c) {
  return (imaging::RedOf(c) * 30 + imaging::GreenOf(c) * 59 + imaging::BlueOf(c) * 11) / 100;
}

// The editor's tools and then the mark tools, each at 24 pixels: "tool N" below counts
// through both lists.
std::vector<imaging::Picture> AllGlyphs() {
  std::vector<imaging::Picture> glyphs;
  for (int tool = 0; tool <= static_cast<int>(Herramienta::RotarGrados); ++tool)
    glyphs.push_back(GlyphOf(static_cast<Herramienta>(tool), 24));
  for (int tool = 0; tool <= static_cast<int>(marks::Tool::Pixelate); ++tool)
    glyphs.push_back(GlyphOf(static_cast<marks::Tool>(tool), 24));
  return glyphs;
}

}  // namespace

// Greyed, a picture keeps its left-out colour where it was, and parts that differ clearly
// in brightness stay apart, so no tool becomes the same grey square as another.
TEST(ToolPictures, GreyedEachKeepsItsShape) {
  const std::vector<imaging::Picture> glyphs = AllGlyphs();
  for (std::size_t tool = 0; tool < glyphs.size(); ++tool) {
    const imaging::Picture& glyph = glyphs[tool];
    const imaging::Picture greyed = ui::win32::Greyed(glyph);
    const imaging::Colour key = glyph.GetPixel(0, 0);
    for (int y = 0; y < glyph.Height(); ++y)
      for (int x = 0; x < glyph.Width(); ++x) {
        const imaging::Colour a = glyph.GetPixel(x, y);
        ASSERT_EQ(a == key, greyed.GetPixel(x, y) == key) << "tool " << tool << " at " << x << "," << y;
        if (a == key || x == 0) continue;
        const imaging::Colour left = glyph.GetPixel(x - 1, y);
        if (left == key || (Brightness(a) > Brightness(left) ? Brightness(a) - Brightness(left)
                                                              : Brightness(left) - Brightness(a)) < 24)
          continue;
        ASSERT_NE(greyed.GetPixel(x, y), greyed.GetPixel(x - 1, y)) << "tool " << tool << " loses an edge at " << x
                                                                    << "," << y;
      }
  }
}
