// The GIF a recording writes, read back by giflib's own decoder and drawn frame over frame
// as a reader does: exact while the colours fit, each frame only what changed, the same
// frame only a longer delay, the delays adding up to the frames' times, quantised within
// bounds past 255 colours, and a file cut by a failed write still readable up to there.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "record/gif_stream.h"
#include "support/recording_frames.h"

namespace {

using testsupport::Pixels;
using testsupport::PictureOf;
using testsupport::Plain;
using testsupport::With;
constexpr int kW = testsupport::kFrameWidth, kH = testsupport::kFrameHeight;

// Every pixel its own colour: far more than a palette holds.
Pixels Gradient() {
  Pixels p(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) p[static_cast<std::size_t>(y * kW + x)] = static_cast<std::uint32_t>(x * 10) << 16 | static_cast<std::uint32_t>(y * 15) << 8 | static_cast<std::uint32_t>((x + y) * 6);
  return p;
}

struct Shown {
  std::vector<Pixels> frames;  // as a reader shows each
  std::vector<int> delays;     // hundredths
  std::vector<int> areas;      // each frame's rectangle, in pixels
};

Shown Read(const std::vector<std::uint8_t>& file) {
  Shown shown;
  testsupport::GifBytes reader{&file};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, testsupport::GifBytes::Get, &error);
  if (!gif) return shown;
  DGifSlurp(gif);  // a file cut short reads up to its last whole frame
  Pixels canvas(kW * kH, 0);
  for (int f = 0; f < gif->ImageCount; ++f) {
    const SavedImage& image = gif->SavedImages[f];
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, f, &control);
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    const GifImageDesc& d = image.ImageDesc;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x) {
        const int i = image.RasterBits[y * d.Width + x];
        if (i == control.TransparentColor) continue;
        const GifColorType& c = map->Colors[i];
        canvas[static_cast<std::size_t>((d.Top + y) * kW + d.Left + x)] =
            static_cast<std::uint32_t>(c.Red) << 16 | static_cast<std::uint32_t>(c.Green) << 8 | c.Blue;
      }
    shown.frames.push_back(canvas);
    shown.delays.push_back(control.DelayTime);
    shown.areas.push_back(d.Width * d.Height);
  }
  DGifCloseFile(gif, &error);
  return shown;
}

struct Frame {
  Pixels pixels;
  std::int64_t ms;
};

std::vector<std::uint8_t> Record(const std::vector<Frame>& frames, std::int64_t end, std::size_t failAfter = SIZE_MAX) {
  std::vector<std::uint8_t> file;
  record::GifStream gif(kW, kH, [&](std::span<const std::uint8_t> bytes) {
    if (file.size() + bytes.size() > failAfter) return false;
    file.insert(file.end(), bytes.begin(), bytes.end());
    return true;
  });
  bool ok = true;
  for (const Frame& f : frames) ok = ok && gif.Add(PictureOf(f.pixels), f.ms);
  if (ok) gif.Finish(end);
  return file;
}

int MostOff(const Pixels& a, const Pixels& b) {
  int most = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    for (int k = 0; k < 24; k += 8)
      most = std::max(most, std::abs(static_cast<int>((a[i] >> k) & 0xFF) - static_cast<int>((b[i] >> k) & 0xFF)));
  return most;
}

}  // namespace

TEST(GifStream, FramesReadBackAsTheyWereWithOnlyWhatChanged) {
  const Pixels white = Plain(0xFFFFFF), blue = Plain(0x1428C8);
  const Pixels dot = With(white, 5, 7, 0x1428C8);
  const Pixels twoApart = With(With(white, 2, 3, 0x1428C8), 20, 12, 0x1428C8);
  const Pixels newColour = With(dot, 10, 10, 0xC81414);  // not in the first frame's palette
  struct Case {
    const char* name;
    std::vector<Frame> frames;
    std::int64_t end;
    std::vector<Pixels> shown;
    std::vector<int> delays;
    std::vector<int> areas;
  };
  const std::vector<Case> cases{
      {"nothing changed", {{white, 0}, {white, 100}, {white, 200}}, 300, {white}, {30}, {kW * kH}},
      {"one pixel", {{white, 0}, {dot, 100}}, 250, {white, dot}, {10, 15}, {kW * kH, 1}},
      {"the whole frame", {{white, 0}, {blue, 100}}, 200, {white, blue}, {10, 10}, {kW * kH, kW * kH}},
      {"two pixels apart, the rest inside transparent", {{white, 0}, {twoApart, 50}}, 100, {white, twoApart}, {5, 5},
       {kW * kH, 19 * 10}},
      {"a colour of its own", {{white, 0}, {dot, 40}, {newColour, 80}}, 120, {white, dot, newColour}, {4, 4, 4},
       {kW * kH, 1, 1}},
      // 33 ms apart: the hundredths follow the times, so the clip lasts what it lasted.
      {"delays that add up", {{white, 0}, {dot, 33}, {white, 66}, {dot, 100}}, 133, {white, dot, white, dot}, {3, 4, 3, 3},
       {kW * kH, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Shown shown = Read(Record(c.frames, c.end));
    EXPECT_EQ(shown.frames, c.shown);
    EXPECT_EQ(shown.delays, c.delays);
    EXPECT_EQ(shown.areas, c.areas);
  }
}

// The mean of each 4 by 4 block, channel by channel.
Pixels BlockMeans(const Pixels& p) {
  Pixels means;
  for (int by = 0; by + 4 <= kH; by += 4)
    for (int bx = 0; bx + 4 <= kW; bx += 4) {
      std::uint32_t mean = 0;
      for (int k = 16; k >= 0; k -= 8) {
        int sum = 0;
        for (int y = by; y < by + 4; ++y)
          for (int x = bx; x < bx + 4; ++x) sum += static_cast<int>((p[static_cast<std::size_t>(y * kW + x)] >> k) & 0xFF);
        mean = mean << 8 | static_cast<std::uint32_t>((sum + 8) / 16);
      }
      means.push_back(mean);
    }
  return means;
}

// Past 255 colours the frame is quantised: a gradient dithered, each pixel close and each
// small block closer still; a flat stretch beside many colours stays one flat colour.
TEST(GifStream, AFrameOfManyColoursIsQuantisedWithinBounds) {
  const Pixels gradient = Gradient();
  const Shown shown = Read(Record({{Plain(0xFFFFFF), 0}, {gradient, 100}}, 200));
  ASSERT_EQ(shown.frames.size(), 2u);
  EXPECT_LE(MostOff(shown.frames[1], gradient), 24);
  EXPECT_LE(MostOff(BlockMeans(shown.frames[1]), BlockMeans(gradient)), 6);

  // The bottom rows a flat grey under 288 colours of gradient: the first frame quantised,
  // and a still screen of it one frame however long it stays.
  Pixels band = gradient;
  for (int y = kH - 4; y < kH; ++y)
    for (int x = 0; x < kW; ++x) band[static_cast<std::size_t>(y * kW + x)] = 0x808890;
  const Shown flat = Read(Record({{band, 0}, {band, 100}, {band, 200}}, 300));
  ASSERT_EQ(flat.frames.size(), 1u);
  EXPECT_EQ(flat.delays, std::vector<int>{30});
  const std::uint32_t grey = flat.frames[0][static_cast<std::size_t>((kH - 1) * kW)];
  for (int y = kH - 3; y < kH; ++y)
    for (int x = 0; x < kW; ++x) EXPECT_EQ(flat.frames[0][static_cast<std::size_t>(y * kW + x)], grey) << x << "," << y;
}

// The disk full on the third frame: the file holds the frames before it whole, and a
// reader shows them.
TEST(GifStream, AWriteThatFailsLeavesTheFramesBeforeIt) {
  const Pixels white = Plain(0xFFFFFF);
  const std::vector<Frame> frames{{white, 0}, {With(white, 1, 1, 0), 100}, {With(white, 2, 2, 0), 200}, {With(white, 3, 3, 0), 300}};
  const std::vector<std::uint8_t> whole = Record(frames, 400);
  const Shown all = Read(whole);
  ASSERT_EQ(all.frames.size(), 4u);
  // Fails somewhere in the third frame's bytes.
  const Shown cut = Read(Record(frames, 400, whole.size() - 30));
  ASSERT_GE(cut.frames.size(), 2u);
  for (std::size_t f = 0; f < cut.frames.size(); ++f) EXPECT_EQ(cut.frames[f], all.frames[f]) << f;
}
