// The animated WebP a recording writes, read back by libwebp's own animation decoder:
// every pixel exact, whatever the colours; each frame only what changed; the same frame
// only a longer duration; the times in milliseconds; and a file cut by a failed write
// halfway through a frame still read up to the frame before.
#include <gtest/gtest.h>
#include <webp/demux.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "record/webp_stream.h"
#include "support/recording_frames.h"

namespace {

using testsupport::Pixels;
using testsupport::PictureOf;
using testsupport::Plain;
using testsupport::With;
constexpr int kW = testsupport::kFrameWidth, kH = testsupport::kFrameHeight;

Pixels Gradient() {
  Pixels p(kW * kH);
  for (int i = 0; i < kW * kH; ++i) p[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i) * 2654435761u >> 8;
  return p;
}

struct Frame {
  Pixels pixels;
  std::int64_t ms;
};

struct Written {
  std::vector<std::uint8_t> file;
  bool ok = true;
};

// `failAfter`: the write that would pass so many bytes writes half of itself and fails.
Written Record(const std::vector<Frame>& frames, std::int64_t end, std::size_t failAfter = SIZE_MAX) {
  Written w;
  record::WebpStream webp(
      kW, kH,
      [&](std::span<const std::uint8_t> bytes) {
        if (w.file.size() + bytes.size() > failAfter) {
          w.file.insert(w.file.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
          return false;
        }
        w.file.insert(w.file.end(), bytes.begin(), bytes.end());
        return true;
      },
      [&](std::uint64_t offset, std::span<const std::uint8_t> bytes) {
        std::memcpy(w.file.data() + offset, bytes.data(), bytes.size());
        return true;
      });
  for (const Frame& f : frames) w.ok = w.ok && webp.Add(PictureOf(f.pixels), f.ms);
  w.ok = w.ok && webp.Finish(end);
  return w;
}

struct Shown {
  std::vector<Pixels> frames;
  std::vector<int> ends;  // each frame's end, in ms from the start
};

Shown Read(const std::vector<std::uint8_t>& file) {
  Shown shown;
  const WebPData data{file.data(), file.size()};
  WebPAnimDecoderOptions options;
  WebPAnimDecoderOptionsInit(&options);
  options.color_mode = MODE_RGBA;
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  if (!decoder) return shown;
  while (WebPAnimDecoderHasMoreFrames(decoder)) {
    std::uint8_t* rgba = nullptr;
    int end = 0;
    if (!WebPAnimDecoderGetNext(decoder, &rgba, &end)) break;
    Pixels p(kW * kH);
    for (std::size_t i = 0; i < p.size(); ++i)
      p[i] = static_cast<std::uint32_t>(rgba[4 * i]) << 16 | static_cast<std::uint32_t>(rgba[4 * i + 1]) << 8 | rgba[4 * i + 2];
    shown.frames.push_back(p);
    shown.ends.push_back(end);
  }
  WebPAnimDecoderDelete(decoder);
  return shown;
}

}  // namespace

TEST(WebpStream, FramesReadBackExactlyWithTheirTimes) {
  const Pixels white = Plain(0xFFFFFF), dot = With(white, 5, 7, 0x1428C8);
  const Pixels twoApart = With(With(white, 3, 3, 0x1428C8), 20, 12, 0xC81414);
  const Pixels gradient = Gradient();
  struct Case {
    const char* name;
    std::vector<Frame> frames;
    std::int64_t end;
    std::vector<Pixels> shown;
    std::vector<int> ends;
  };
  const std::vector<Case> cases{
      {"nothing changed", {{white, 0}, {white, 100}, {white, 200}}, 300, {white}, {300}},
      {"one pixel, at an odd place", {{white, 0}, {dot, 100}}, 250, {white, dot}, {100, 250}},
      {"two pixels apart", {{white, 0}, {twoApart, 33}}, 66, {white, twoApart}, {33, 66}},
      {"many colours, the whole frame", {{white, 0}, {gradient, 40}, {white, 80}}, 120, {white, gradient, white},
       {40, 80, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Written w = Record(c.frames, c.end);
    EXPECT_TRUE(w.ok);
    const Shown shown = Read(w.file);
    EXPECT_EQ(shown.frames, c.shown);
    EXPECT_EQ(shown.ends, c.ends);
  }
}

// Only the rectangle that changed is in a frame: a dot costs far less than the screen.
TEST(WebpStream, AFrameHoldsOnlyWhatChanged) {
  const Pixels gradient = Gradient();
  const std::size_t one = Record({{gradient, 0}}, 100).file.size();
  const std::size_t two = Record({{gradient, 0}, {With(gradient, 9, 9, 0), 100}}, 200).file.size();
  EXPECT_LT(two - one, one / 4);
}

TEST(WebpStream, AWriteThatFailsHalfwayLeavesTheFramesBeforeIt) {
  const Pixels white = Plain(0xFFFFFF);
  const std::vector<Frame> frames{{white, 0}, {With(white, 1, 1, 0), 100}, {With(white, 2, 2, 0), 200}, {With(white, 3, 3, 0), 300}};
  const Written whole = Record(frames, 400);
  const Shown all = Read(whole.file);
  ASSERT_EQ(all.frames.size(), 4u);
  const Written cut = Record(frames, 400, whole.file.size() - 10);
  EXPECT_FALSE(cut.ok);
  const Shown read = Read(cut.file);
  ASSERT_EQ(read.frames.size(), 3u);
  for (std::size_t f = 0; f < read.frames.size(); ++f) EXPECT_EQ(read.frames[f], all.frames[f]) << f;
}
