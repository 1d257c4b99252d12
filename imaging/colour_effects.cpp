#include "colour_effects.h"

#include <algorithm>
#include <vector>

#include "row_codec.h"

namespace imaging {

void ReduceColours(Picture& picture, PixelFormat format) {
  Picture copy;
  copy.Assign(picture);
  Picture target;
  target.SetPixelFormat(format);
  target.SetHeight(copy.Height());
  target.SetWidth(copy.Width());
  NearestFinder nearest(target.GetPalette());
  std::vector<Colour> line(static_cast<std::size_t>(copy.Width()));
  for (int y = 0; y < copy.Height(); ++y) {
    DecodeRow(copy.GetLayout(), copy.Row(y), 0, copy.Width(), line.data());
    EncodeRow(target.GetLayout(), line.data(), 0, copy.Width(), target.Row(y), nearest);
  }
  picture.Assign(std::move(target));
}

void Negativo(Picture& source, Picture& target) {
  source.SetPixelFormat(PixelFormat::Bit24);
  // Built at the source's size directly in its (24-bit) format: every byte is written.
  Picture inverse(source.Width(), source.Height(), Layout24());
  const std::size_t bytes = 3 * static_cast<std::size_t>(inverse.Width());
  for (int r = 0; r < inverse.Height(); ++r) {
    const std::uint8_t* from = source.Row(r);
    std::uint8_t* to = inverse.Row(r);
    for (std::size_t i = 0; i < bytes; ++i) to[i] = static_cast<std::uint8_t>(255 - from[i]);
  }
  target.Assign(std::move(inverse));
}

void GreyScale(Picture& picture, int width, int height) {
  const int w = std::clamp(width, 0, picture.Width());
  const int h = std::clamp(height, 0, picture.Height());
  if (w == 0 || h == 0) return;
  const Layout& layout = picture.GetLayout();
  NearestFinder nearest(layout.palette);
  std::vector<Colour> line(static_cast<std::size_t>(w));
  for (int y = 0; y < h; ++y) {
    DecodeRow(layout, picture.Row(y), 0, w, line.data());
    for (Colour& c : line) {
      const unsigned v = (RedOf(c) + GreenOf(c) + BlueOf(c)) / 3;
      c = MakeColour(v, v, v);
    }
    EncodeRow(layout, line.data(), 0, w, picture.Row(y), nearest);
  }
}

}  // namespace imaging
