#include <cmath>
#include <numbers>
#include <vector>

#include "imaging_error.h"
#include "row_codec.h"
#include "transforms.h"

namespace imaging {

namespace {

using Real = long double;

// Nearest integer, halves to even, of a coordinate whose extended-precision value is
// `exact()`. The double value is within far less than 1e-6 of it for any picture size,
// so it rounds the same way unless it lies that close to a half; only then is the
// extended-precision value computed.
template <typename Exact>
long RoundCoordinate(double fast, Exact exact) {
  const double frac = fast - std::floor(fast);
  if (std::fabs(frac - 0.5) < 1e-6) return std::lrint(exact());
  return std::lrint(fast);
}

}  // namespace

void RotarGrados(const Picture& source, Picture& result, double degrees) {
  if (source.Format() == PixelFormat::Custom) throw ImagingError(kInvalidPixelFormat);
  const int w = source.Width(), h = source.Height();
  Picture working;
  working.SetWidth(w);
  working.SetHeight(h);
  working.SetPixelFormat(source.Format());

  // Extended precision, as the turn is defined; lrint rounds halves to even in the
  // default rounding mode.
  const Real theta = Real{degrees} * (std::numbers::pi_v<Real> / Real{180});
  const Real cx = Real(w - 1) / 2, cy = Real(h - 1) / 2;
  const Real s = std::sin(theta), c = std::cos(theta);

  std::vector<Colour> grid(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    DecodeRow(source.GetLayout(), source.Row(y), 0, w, grid.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w));

  NearestFinder nearest(working.GetPalette());
  std::vector<Colour> line(static_cast<std::size_t>(w));
  const double sd = double(s), cd = double(c), cxd = double(cx), cyd = double(cy);
  for (int y = 0; y < h; ++y) {
    const Real dy = Real(y) - cy;
    const Real dys = dy * s, dyc = dy * c;
    const double dysd = double(dys), dycd = double(dyc);
    for (int x = 0; x < w; ++x) {
      const double dxd = double(x) - cxd;
      const long u = RoundCoordinate(dxd * cd - dysd + cxd, [&] { return (Real(x) - cx) * c - dys + cx; });
      const long v = RoundCoordinate(dxd * sd + dycd + cyd, [&] { return (Real(x) - cx) * s + dyc + cy; });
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
