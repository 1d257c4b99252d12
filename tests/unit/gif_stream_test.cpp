// The GIF a recording writes, read back by giflib's own decoder and drawn frame over frame
// as a reader does: exact while the colours fit, each frame only what changed, the same
// frame only a longer delay, the delays adding up to the frames' times, quantised within
// bounds past 255 colours, and a file cut by a failed write still readable up to there;
// frames large enough to fill the coder's table, and pixels that did not change given
// their colour where that codes shorter, still read back exact.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "record/gif_stream.h"
#include "record/median_cut.h"
#include "support/recording_frames.h"

namespace {

using testsupport::Pixels;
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
  std::vector<bool> ownTable;  // whether each frame has a palette of its own
};

Shown Read(const std::vector<std::uint8_t>& file, int width = kW, int height = kH) {
  Shown shown;
  testsupport::GifBytes reader{&file};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, testsupport::GifBytes::Get, &error);
  if (!gif) return shown;
  DGifSlurp(gif);  // a file cut short reads up to its last whole frame
  Pixels canvas(static_cast<std::size_t>(width * height), 0);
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
        canvas[static_cast<std::size_t>((d.Top + y) * width + d.Left + x)] =
            static_cast<std::uint32_t>(c.Red) << 16 | static_cast<std::uint32_t>(c.Green) << 8 | c.Blue;
      }
    shown.frames.push_back(canvas);
    shown.delays.push_back(control.DelayTime);
    shown.areas.push_back(d.Width * d.Height);
    shown.ownTable.push_back(image.ImageDesc.ColorMap != nullptr);
  }
  DGifCloseFile(gif, &error);
  return shown;
}

struct Frame {
  Pixels pixels;
  std::int64_t ms;
};

imaging::Picture PictureOf(const Pixels& p, int width, int height) {
  imaging::Picture picture(width, height, imaging::Layout32());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = p[static_cast<std::size_t>(y * width + x)];
      picture.SetPixel(x, y, imaging::MakeColour(c >> 16, (c >> 8) & 0xFF, c & 0xFF));
    }
  return picture;
}

std::vector<std::uint8_t> Record(const std::vector<Frame>& frames, std::int64_t end, std::size_t failAfter = SIZE_MAX,
                                 int width = kW, int height = kH) {
  std::vector<std::uint8_t> file;
  record::GifStream gif(width, height, [&](std::span<const std::uint8_t> bytes) {
    if (file.size() + bytes.size() > failAfter) return false;
    file.insert(file.end(), bytes.begin(), bytes.end());
    return true;
  });
  bool ok = true;
  for (const Frame& f : frames) ok = ok && gif.Add(PictureOf(f.pixels, width, height), f.ms);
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

// The dithering's nearest entries, kept in a table where colours share places: every
// answer is the nearest itself, for white and black (whose places hold nothing at first)
// as for colours that take one another's places, asked again after they were pushed out.
TEST(GifStream, NearestEntriesKeptAreTheNearest) {
  std::vector<std::uint32_t> colours{0xFFFFFF, 0x000000, 0xFFFFFE, 0x010000};
  std::uint32_t h = 5;
  for (int i = 0; i < 200000; ++i) colours.push_back((h = h * 1664525u + 1013904223u) >> 8);
  std::vector<record::Lab> palette;
  for (std::size_t i = 0; i < 40; ++i) palette.push_back(record::LabOf(colours[4 + i * 997]));
  palette.push_back(record::LabOf(0xFDFDFD));
  record::NearestKept nearest(palette);
  for (int round = 0; round < 2; ++round)
    for (const std::uint32_t c : colours) ASSERT_EQ(nearest(c), record::Nearest(palette, record::LabOf(c))) << std::hex << c;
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

// The same gradient a step bluer, and turned to other hues.
Pixels Shifted(const Pixels& p, bool otherHues) {
  Pixels out(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) {
    const std::uint32_t c = p[i];
    out[i] = otherHues ? (c & 0xFF) << 16 | (c >> 16) << 8 | ((c >> 8) & 0xFF) : (c & 0xFFFF00) | std::min<std::uint32_t>((c & 0xFF) + 1, 255);
  }
  return out;
}

// A frame quantised anyway takes the file's palette where that is close, and no table of
// its own; one the file's palette is far from still gets its own.
TEST(GifStream, AFrameOfManyColoursNearTheFilesPaletteTakesIt) {
  const Pixels gradient = Gradient(), bluer = Shifted(gradient, false), hues = Shifted(gradient, true);
  const Shown shown = Read(Record({{gradient, 0}, {bluer, 100}, {hues, 200}}, 300));
  ASSERT_EQ(shown.frames.size(), 3u);
  EXPECT_EQ(shown.ownTable, (std::vector<bool>{false, false, true}));
  EXPECT_LE(MostOff(shown.frames[1], bluer), 24);
  EXPECT_LE(MostOff(BlockMeans(shown.frames[1]), BlockMeans(bluer)), 6);
  EXPECT_LE(MostOff(BlockMeans(shown.frames[2]), BlockMeans(hues)), 6);
}

constexpr int kBigW = 300, kBigH = 200;

// Noise of `colours` colours, the first of them kNoiseGround: a frame the coder's table
// fills on many times over.
constexpr std::uint32_t kNoiseGround = 0x0000FF;
Pixels Noise(int colours, std::uint32_t seed) {
  Pixels p(static_cast<std::size_t>(kBigW * kBigH));
  std::uint32_t h = seed;
  for (std::uint32_t& c : p) {
    h = h * 1664525u + 1013904223u;
    const std::uint32_t k = (h >> 16) % static_cast<std::uint32_t>(colours);
    c = k << 16 | (k * 7 & 0xFF) << 8 | (255 - k);
  }
  return p;
}

// Frames of 60,000 pixels, from 2 colours (the shortest codes) to 255: whole, then part of
// them scrolled by three rows, so that pixels that changed lie among pixels that did not,
// some with a colour of the frame's own.
TEST(GifStream, LargeFramesReadBackExact) {
  struct Case {
    int colours;
    bool newColour;  // the second frame has one the first had not
  };
  for (const Case c : {Case{2, false}, Case{5, true}, Case{255, false}, Case{254, true}}) {
    SCOPED_TRACE(c.colours);
    const Pixels first = Noise(c.colours, 7);
    Pixels second = first;
    for (int y = 40; y < 160; ++y)
      for (int x = 0; x < kBigW; ++x) second[static_cast<std::size_t>(y * kBigW + x)] = first[static_cast<std::size_t>((y + 3) * kBigW + x)];
    if (c.newColour)
      for (int x = 100; x < 140; ++x) second[static_cast<std::size_t>(90 * kBigW + x)] = 0xFA00FA;
    const Shown shown = Read(Record({{first, 0}, {second, 100}}, 200, SIZE_MAX, kBigW, kBigH), kBigW, kBigH);
    ASSERT_EQ(shown.frames.size(), 2u);
    EXPECT_TRUE(shown.frames[0] == first);
    EXPECT_TRUE(shown.frames[1] == second);
    EXPECT_EQ(shown.ownTable[1], c.newColour);
  }
}

// Noise cleared to its background: the pixels that were already the background are given
// it rather than left transparent, so the frame is one run and costs a fraction of the
// noise it covers.
TEST(GifStream, PixelsThatDidNotChangeMayTakeTheirColourForShorterCodes) {
  const Pixels noise = Noise(2, 11), cleared(noise.size(), kNoiseGround);
  const std::vector<std::uint8_t> one = Record({{noise, 0}}, 100, SIZE_MAX, kBigW, kBigH);
  const std::vector<std::uint8_t> two = Record({{noise, 0}, {cleared, 100}}, 200, SIZE_MAX, kBigW, kBigH);
  const Shown shown = Read(two, kBigW, kBigH);
  ASSERT_EQ(shown.frames.size(), 2u);
  EXPECT_TRUE(shown.frames[1] == cleared);
  EXPECT_EQ(shown.areas[1], kBigW * kBigH);
  EXPECT_LT((two.size() - one.size()) * 4, one.size());
}
