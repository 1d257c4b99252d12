#include <cmath>
#include <numbers>
#include <vector>

#include "imaging_error.h"
#include "row_codec.h"
#include "transforms.h"

namespace imaging {

void RotarGrados(const Picture& source, Picture& result, double degrees) {
  if (source.Format() == PixelFormat::Custom) throw ImagingError(kInvalidPixelFormat);
  const int w = source.Width(), h = source.Height();
  Picture working;
  working.SetWidth(w);
  working.SetHeight(h);
  working.SetPixelFormat(source.Format());

  // Extended precision throughout; lrintl rounds halves to even in the default mode.
  using Real = long double;
  const Real theta = Real{degrees} * (std::numbers::pi_v<Real> / Real{180});
  const Real cx = Real(w - 1) / 2, cy = Real(h - 1) / 2;
  const Real s = std::sin(theta), c = std::cos(theta);

  std::vector<Colour> grid(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    DecodeRow(source.GetLayout(), source.Row(y), 0, w, grid.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w));

  NearestFinder nearest(working.GetPalette());
  std::vector<Colour> line(static_cast<std::size_t>(w));
  for (int y = 0; y < h; ++y) {
    const Real dy = Real(y) - cy;
    const Real dys = dy * s, dyc = dy * c;
    for (int x = 0; x < w; ++x) {
      const Real dx = Real(x) - cx;
      const long u = std::lrint(dx * c - dys + cx);
      const long v = std::lrint(dx * s + dyc + cy);
      // Outside the source reads all ones, which is written as black.
      line[static_cast<std::size_t>(x)] = (u < 0 || v < 0 || u >= w || v >= h)
          ? kBlack
          : grid[static_cast<std::size_t>(v) * static_cast<std::size_t>(w) + static_cast<std::size_t>(u)];
    }
    EncodeRow(working.GetLayout(), line.data(), 0, w, working.Row(y), nearest);
  }
  result.Assign(std::move(working));
}

}  // namespace imaging
