// The vector loops against the plain ones, and the editor's in-place calls (source and
// target the same picture) against a separate target: the same bytes in every case.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "imaging/colour_effects.h"
#include "imaging/palette.h"
#include "imaging/transforms.h"
#include "imaging/wide_rows.h"
#include "support/test_pictures.h"

using namespace imaging;
using testsupport::MakePicture;
using testsupport::Noise;

namespace {

// Sizes around the vector widths (8 pixels, 8 rows, 16-pixel pairs), with raw bytes
// that also set the unused fourth byte of 32-bit pixels.
const std::pair<int, int> kSizes[] = {{1, 1}, {7, 9}, {8, 8}, {11, 3}, {17, 16}, {33, 19}, {64, 10}};

Picture RawNoise(int w, int h, PixelFormat format) {
  Picture p = MakePicture(w, h, format, Noise);
  for (int y = 0; y < h; ++y)
    for (std::size_t i = 0; i < RowStride(w, p.GetLayout().bitsPerPixel); ++i)
      p.Row(y)[i] = static_cast<std::uint8_t>(Noise(int(i), y) >> 5);
  return p;
}

struct Result {
  int width, height;
  PixelFormat format;
  PixelBytes bytes;
  bool operator==(const Result&) const = default;
};

// The wide loops are switched back on whatever way the operation ends, so that one
// failing case cannot run the next tests on the plain loops only.
class WideRowsSwitch {
 public:
  explicit WideRowsSwitch(bool on) { UseWideRows(on); }
  ~WideRowsSwitch() { UseWideRows(true); }
  WideRowsSwitch(const WideRowsSwitch&) = delete;
  WideRowsSwitch& operator=(const WideRowsSwitch&) = delete;
};

Result Apply(const std::function<void(Picture&)>& op, const Picture& original, bool wideRows) {
  const WideRowsSwitch loops(wideRows);
  Picture p = original;
  op(p);
  return {p.Width(), p.Height(), p.Format(), p.Pixels()};
}

using Op = std::pair<const char*, std::function<void(Picture&)>>;

// The operation into a separate target, which then replaces the picture.
template <typename Operation>
std::function<void(Picture&)> IntoSeparateTarget(Operation operation) {
  return [operation](Picture& p) {
    Picture target;
    operation(p, target);
    p = target;
  };
}

const Op kOps[] = {
    {"grey", [](Picture& p) { GreyScale(p, p.Width(), p.Height()); }},
    {"grey part", [](Picture& p) { GreyScale(p, p.Width() - 1, p.Height()); }},
    {"negative", [](Picture& p) { Negativo(p, p); }},
    {"negative apart", IntoSeparateTarget([](Picture& s, Picture& t) { Negativo(s, t); })},
    {"mirror", [](Picture& p) { EspejoHorizontal(p, p); }},
    {"mirror apart", IntoSeparateTarget(EspejoHorizontal)},
    {"flip", [](Picture& p) { EspejoVertical(p, p); }},
    {"flip apart", IntoSeparateTarget(EspejoVertical)},
    {"left", [](Picture& p) { Rotar90Izquierda(p, p); }},
    {"right", [](Picture& p) { Rotar90Derecha(p, p); }},
    {"256", [](Picture& p) { ReduceColours(p, PixelFormat::Bit8); }},
    {"black and white", [](Picture& p) { ReduceColours(p, PixelFormat::Bit1); }},
    {"35", [](Picture& p) { RotarGrados(p, p, 35); }},
    {"-100", [](Picture& p) { RotarGrados(p, p, -100); }},
    {"180", [](Picture& p) { RotarGrados(p, p, 180); }},
};

}  // namespace

TEST(WideRows, VectorAndPlainLoopsGiveTheSameBytes) {
  if (!WideRows()) GTEST_SKIP() << "this processor runs the plain loops only";
  for (const PixelFormat format : {PixelFormat::Device, PixelFormat::Bit24})
    for (const auto& [w, h] : kSizes) {
      // Noise, and runs of one colour as screens have them.
      const Picture originals[] = {RawNoise(w, h, format),
                                   MakePicture(w, h, format, [](int x, int y) { return Noise(x / 12, y / 3); })};
      for (const Picture& original : originals)
        for (const auto& [name, op] : kOps)
          EXPECT_EQ(Apply(op, original, true), Apply(op, original, false))
              << name << " " << w << "x" << h << (format == PixelFormat::Device ? " device" : " 24-bit");
    }
}

TEST(WideRows, HalftoneRowFindsTheSameEntryForEveryColour) {
  if (!WideRows()) GTEST_SKIP() << "this processor runs the plain loops only";
  constexpr int kWidth = 4099;  // a tail after the groups of eight
  std::vector<std::uint32_t> row(kWidth);
  std::vector<std::uint8_t> out(kWidth);
  for (std::uint32_t first = 0; first < (1u << 24); first += kWidth) {
    for (std::uint32_t i = 0; i < kWidth; ++i) row[i] = (first + i) & 0xFFFFFFu;
    HalftoneRow(reinterpret_cast<const std::uint8_t*>(row.data()), 4, out.data(), kWidth);
    for (std::uint32_t i = 0; i < kWidth; ++i) {
      const std::uint32_t c = row[i];
      ASSERT_EQ(out[i], HalftoneIndex(c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF)) << std::hex << c;
    }
  }
}

// The in-place paths against a separate target, in both kinds of loop.
TEST(WideRows, InPlaceGivesWhatASeparateTargetGets) {
  const std::tuple<const char*, const char*> pairs[] = {
      {"negative", "negative apart"}, {"mirror", "mirror apart"}, {"flip", "flip apart"}};
  auto find = [](const std::string& name) {
    for (const auto& op : kOps)
      if (name == op.first) return op.second;
    return std::function<void(Picture&)>{};
  };
  for (const bool wideRows : {true, false})
    for (const auto& [w, h] : kSizes) {
      const Picture original = RawNoise(w, h, PixelFormat::Device);
      for (const auto& [inPlace, apart] : pairs)
        EXPECT_EQ(Apply(find(inPlace), original, wideRows), Apply(find(apart), original, wideRows))
            << inPlace << " " << w << "x" << h << (wideRows ? " wide" : " plain");
    }
}

TEST(WideRows, GreyClearsTheUnusedByteAndKeepsTheRest) {
  Picture p = RawNoise(13, 2, PixelFormat::Device);
  const Picture before = p;
  GreyScale(p, 9, 1);
  for (int x = 0; x < 13; ++x) {
    const std::uint8_t* now = p.Row(0) + 4 * x;
    const std::uint8_t* was = before.Row(0) + 4 * x;
    if (x < 9) {
      const auto grey = static_cast<std::uint8_t>((was[0] + was[1] + was[2]) / 3);
      EXPECT_EQ(std::vector<int>(now, now + 4), (std::vector<int>{grey, grey, grey, 0})) << x;
    } else {
      EXPECT_EQ(std::vector<int>(now, now + 4), std::vector<int>(was, was + 4)) << x;
    }
  }
  EXPECT_EQ(std::vector<int>(p.Row(1), p.Row(1) + 52), std::vector<int>(before.Row(1), before.Row(1) + 52));
}

// A large picture is turned in bands of rows on several cores; the bands meet exactly.
TEST(WideRows, TurnInBandsGivesWhatOneLoopGives) {
  if (!WideRows()) GTEST_SKIP() << "this processor runs the plain loops only";
  const Picture original = MakePicture(1100, 1003, PixelFormat::Device, [](int x, int y) { return Noise(x / 3, y / 2); });
  const Result oneLoop = Apply([](Picture& p) { RotarGrados(p, p, 35); }, original, false);
  // Whatever the machine's cores, including a band of a single row and more bands than cores.
  for (const int bands : {1, 2, 3, 7, 8, 17}) {
    const auto turn = [bands](Picture& p) { RotarGradosEnBandas(p, p, 35, bands); };
    EXPECT_TRUE(Apply(turn, original, true) == oneLoop) << bands << " bands";
  }
}
