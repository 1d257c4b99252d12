#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "bands.h"
#include "imaging_error.h"
#include "row_codec.h"
#include "transforms.h"
#include "wide_rows.h"

namespace imaging {

namespace {

using Real = long double;

// How near to a half a double coordinate may lie before the extended-precision value
// decides its rounding.
constexpr double kMargin = 1e-6;

// Nearest integer, halves to even, of a coordinate whose extended-precision value is
// `exact()`. The double value is within far less than 1e-6 of it for any picture size,
// so it rounds the same way unless it lies that close to a half; only then is the
// extended-precision value computed. The conversion rounds in the processor's default
// mode, to nearest with halves to even.
template <typename Exact>
std::int64_t RoundCoordinate(double fast, Exact exact) {
  const std::int64_t rounded = _mm_cvtsd_si64(_mm_set_sd(fast));
  if (std::fabs(fast - double(rounded)) > 0.5 - kMargin) return std::llrint(exact());
  return rounded;
}

// Where each pixel of the turned picture comes from in the source.
class Turn {
 public:
  Turn(int w, int h, double degrees)
      : w_(w), h_(h), theta_(Real{degrees} * (std::numbers::pi_v<Real> / Real{180})),
        cx_(Real(w - 1) / 2), cy_(Real(h - 1) / 2), s_(std::sin(theta_)), c_(std::cos(theta_)),
        sd_(double(s_)), cd_(double(c_)), cxd_(double(cx_)), cyd_(double(cy_)) {}

  // Calls take(x, u, v) for each pixel x of row y whose source (u, v) is inside, and
  // outside(x) for the others.
  template <typename Take, typename Outside>
  void Row(int y, Take take, Outside outside) const {
    const Real dy = Real(y) - cy_;
    const Real dys = dy * s_, dyc = dy * c_;
    for (int x = 0; x < w_; ++x) At(x, dys, dyc, take, outside);
  }

  // The same for pixel x of row y alone.
  template <typename Take, typename Outside>
  void Pixel(int x, int y, Take take, Outside outside) const {
    const Real dy = Real(y) - cy_;
    At(x, dy * s_, dy * c_, take, outside);
  }

  // Row y as u = uRow + x * c and v = vRow + x * s in double, for the wide loop; within
  // kMargin of the extended-precision values, as in Pixel.
  wide::TurnRow WideRow(int y) const {
    const Real dy = Real(y) - cy_;
    return {double(cx_ - cx_ * c_ - dy * s_), double(cy_ - cx_ * s_ + dy * c_), cd_, sd_, kMargin, nullptr, 0, w_, h_};
  }

 private:
  // dys and dyc: the row's dy * s and dy * c.
  template <typename Take, typename Outside>
  void At(int x, Real dys, Real dyc, Take take, Outside outside) const {
    const double dxd = double(x) - cxd_;
    const std::int64_t u = RoundCoordinate(dxd * cd_ - double(dys) + cxd_, [&] { return (Real(x) - cx_) * c_ - dys + cx_; });
    const std::int64_t v = RoundCoordinate(dxd * sd_ + double(dyc) + cyd_, [&] { return (Real(x) - cx_) * s_ + dyc + cy_; });
    if (static_cast<std::uint64_t>(u) < static_cast<std::uint64_t>(w_) &&
        static_cast<std::uint64_t>(v) < static_cast<std::uint64_t>(h_)) {
      take(x, static_cast<int>(u), static_cast<int>(v));
    } else {
      outside(x);
    }
  }

  int w_, h_;
  Real theta_, cx_, cy_, s_, c_;
  double sd_, cd_, cxd_, cyd_;
};

// Whole pixels of 3 or 4 bytes move as they are; black is all zeros in both.
template <std::size_t kBytes>
void TurnBytes(const Picture& source, Picture& working, const Turn& turn) {
  for (int y = 0; y < working.Height(); ++y) {
    std::uint8_t* const to = working.Row(y);
    turn.Row(
        y,
        [&](int x, int u, int v) { std::memcpy(to + kBytes * std::size_t(x), source.Row(v) + kBytes * std::size_t(u), kBytes); },
        [&](int x) { std::memset(to + kBytes * std::size_t(x), 0, kBytes); });
  }
}

// Any other named format, through colour values.
void TurnColours(const Picture& source, Picture& working, const Turn& turn) {
  const int w = source.Width(), h = source.Height();
  std::vector<Colour> grid(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    DecodeRow(source.GetLayout(), source.Row(y), 0, w, grid.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w));
  NearestFinder nearest(working.GetPalette());
  std::vector<Colour> line(static_cast<std::size_t>(w));
  for (int y = 0; y < h; ++y) {
    // Outside the source reads all ones, which is written as black.
    turn.Row(
        y, [&](int x, int u, int v) { line[std::size_t(x)] = grid[std::size_t(v) * std::size_t(w) + std::size_t(u)]; },
        [&](int x) { line[std::size_t(x)] = kBlack; });
    EncodeRow(working.GetLayout(), line.data(), 0, w, working.Row(y), nearest);
  }
}

// 32-bit pixels in vector registers, rows first to last - 1; the pixels near a rounding
// half, and the last few of each row, take the exact path of Pixel. `doubtful` holds a
// row's width.
void TurnWordsWide(const Picture& source, Picture& working, const Turn& turn, int first, int last, int* doubtful) {
  const int w = working.Width();
  for (int y = first; y < last; ++y) {
    wide::TurnRow row = turn.WideRow(y);
    row.source = reinterpret_cast<const std::uint32_t*>(source.Row(0));
    row.pitch = static_cast<std::ptrdiff_t>(source.Stride() / 4);
    auto* const to = reinterpret_cast<std::uint32_t*>(working.Row(y));
    const int doubts = wide::TurnRow32(row, to, 0, w, doubtful);
    for (int i = 0; i < doubts; ++i)
      turn.Pixel(
          doubtful[i], y, [&](int x, int u, int v) { std::memcpy(to + x, source.Row(v) + 4 * std::size_t(u), 4); },
          [&](int x) { to[x] = 0; });
  }
}

// Unlike the other transforms, the turn is bound by arithmetic rather than by memory:
// a large picture is shared out among the processor's cores in bands of rows, which
// write apart. The caller waits for all of them, so nothing else runs meanwhile.
int BandsOf(const Picture& working) {
  constexpr std::size_t kPixelsPerBand = std::size_t{1} << 19;
  return BandsFor(std::size_t(working.Width()) * std::size_t(working.Height()), kPixelsPerBand);
}

void TurnWordsWideShared(const Picture& source, Picture& working, const Turn& turn, int bands) {
  const int h = working.Height();
  bands = std::clamp(bands, 1, std::max(h, 1));
  std::vector<std::vector<int>> doubtful(static_cast<std::size_t>(bands),
                                         std::vector<int>(static_cast<std::size_t>(working.Width())));
  auto band = [&](int i) {
    TurnWordsWide(source, working, turn, FirstRowOfBand(i, bands, h), FirstRowOfBand(i + 1, bands, h),
                  doubtful[std::size_t(i)].data());
  };
  InBands(bands, band);
}

}  // namespace

void RotarGrados(const Picture& source, Picture& result, double degrees) {
  RotarGradosEnBandas(source, result, degrees, 0);
}

void RotarGradosEnBandas(const Picture& source, Picture& result, double degrees, int bands) {
  if (source.Format() == PixelFormat::Custom) throw ImagingError(kInvalidPixelFormat);
  const int w = source.Width(), h = source.Height();
  Picture format;
  format.SetPixelFormat(source.Format());
  Picture working = Picture::ToBeFilled(w, h, format.GetLayout());

  // Extended precision, as the turn is defined.
  const Turn turn(w, h, degrees);
  const Layout& layout = working.GetLayout();
  const bool words = layout == source.GetLayout() && IsPlainBgr32(layout);
  if (words && WideRows() && source.Pixels().size() / 4 < (std::size_t{1} << 31)) {
    TurnWordsWideShared(source, working, turn, bands > 0 ? bands : BandsOf(working));
  } else if (words) {
    TurnBytes<4>(source, working, turn);
  } else if (layout == source.GetLayout() && layout.bitsPerPixel == 24) {
    TurnBytes<3>(source, working, turn);
  } else {
    TurnColours(source, working, turn);
  }
  result.Assign(std::move(working));
}

}  // namespace imaging
