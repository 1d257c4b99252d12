// The MP4 a recording writes, read back by Debian's ffmpeg as an independent reader: the
// pictures within 40 dB of what the encoder was given on UI content and in the screen's
// colours, each at the time it was grabbed, a still screen not coded again, odd sizes
// padded with their edge, and a file cut short anywhere still decoding up to its last
// whole fragment.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "record/mp4_stream.h"
#include "record/yuv420.h"
#include "support/video_reader.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

struct Clip {
  int width, height;
  std::vector<Pixels> frames;
  std::vector<std::int64_t> ms;
};

// A window on a desktop: a title bar, lines of dark strokes on light grey as text, typed
// a few strokes a frame, and a coloured block crossing it.
Pixels UiFrame(int w, int h, int f) {
  Pixels p(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0x266080);
  const auto put = [&](int x, int y, std::uint32_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) p[static_cast<std::size_t>(y * w + x)] = c;
  };
  for (int y = 4; y < h - 4; ++y)
    for (int x = 4; x < w - 4; ++x) put(x, y, y < 16 ? 0x005FB8 : 0xF0F0F0);
  unsigned seed = 12345;
  const int strokes = 40 + 6 * f;
  for (int s = 0; s < strokes; ++s) {
    seed = seed * 1103515245u + 12345u;
    const int line = static_cast<int>(s / 28), x = 10 + (s % 28) * 5, y = 22 + line * 12;
    const int shape = static_cast<int>(seed >> 16) % 4;
    for (int i = 0; i < 8; ++i) put(x + (shape == 0 ? i / 3 : shape == 1 ? 3 : i % 2), y + i, 0x181818);
    if (shape >= 2) put(x + 1, y + 3, 0x181818), put(x + 2, y + 3, 0x181818);
  }
  const int bx = 8 + (f * 3) % (w - 30), by = h - 30;
  for (int y = by; y < by + 14; ++y)
    for (int x = bx; x < bx + 20; ++x) put(x, y, 0xD83020);
  return p;
}

imaging::Picture PictureOf(const Pixels& p, int w, int h) {
  imaging::Picture picture(w, h, imaging::Layout32());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = p[static_cast<std::size_t>(y * w + x)];
      picture.SetPixel(x, y, imaging::MakeColour(c >> 16, (c >> 8) & 0xFF, c & 0xFF));
    }
  return picture;
}

// The planes the encoder was given for the pixels, as the file holds them.
std::vector<std::uint8_t> PlanesOf(const Pixels& p, int w, int h) {
  record::Yuv420 yuv;
  record::ToYuv420(p, w, h, yuv);
  std::vector<std::uint8_t> planes = yuv.y;
  planes.insert(planes.end(), yuv.u.begin(), yuv.u.end());
  planes.insert(planes.end(), yuv.v.begin(), yuv.v.end());
  return planes;
}

double Psnr(const Pixels& source, const testsupport::DecodedVideo& v, std::size_t i, int w, int h) {
  return i < v.planes.size() ? testsupport::PlanesPsnr(PlanesOf(source, w, h), v.planes[i]) : 0;
}

// The top-level boxes of the bytes, by their names.
std::vector<std::string> Boxes(std::span<const std::uint8_t> bytes) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at + 8 <= bytes.size();) {
    const std::size_t length = static_cast<std::size_t>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
    names.emplace_back(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
    at += std::max<std::size_t>(length, 8);
  }
  return names;
}

struct Written {
  std::vector<std::uint8_t> file;
  std::vector<std::vector<std::string>> writes;  // the boxes of each write
  std::vector<std::pair<std::size_t, int>> whole;  // the file's size after a frame, and the frames whole by then
  int frames = 0;
};

Written Record(const Clip& clip, std::int64_t end) {
  Written w;
  record::Mp4Stream mp4(clip.width, clip.height, [&](std::span<const std::uint8_t> bytes) {
    w.file.insert(w.file.end(), bytes.begin(), bytes.end());
    w.writes.push_back(Boxes(bytes));
    return true;
  });
  for (std::size_t i = 0; i < clip.frames.size(); ++i) {
    EXPECT_TRUE(mp4.Add(PictureOf(clip.frames[i], clip.width, clip.height), clip.ms[i]));
    w.whole.emplace_back(w.file.size(), mp4.FramesWritten());
  }
  EXPECT_TRUE(mp4.Finish(end));
  w.frames = mp4.FramesWritten();
  w.whole.emplace_back(w.file.size(), w.frames);
  return w;
}

std::string Saved(const std::vector<std::uint8_t>& bytes, std::size_t size, const std::string& name) {
  const std::string path = (std::filesystem::path(testing::TempDir()) / name).string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(std::min(size, bytes.size())));
  return path;
}

Clip UiClip(int w, int h, int count, int stepMs) {
  Clip clip{w, h, {}, {}};
  for (int f = 0; f < count; ++f) {
    clip.frames.push_back(UiFrame(w, h, f));
    clip.ms.push_back(static_cast<std::int64_t>(f) * stepMs);
  }
  return clip;
}

}  // namespace

TEST(Mp4Stream, UiContentDecodesBackWithinFortyDecibelsAtTheGrabTimes) {
  const Clip clip = UiClip(160, 96, 30, 33);
  const Written w = Record(clip, 1000);
  EXPECT_EQ(w.frames, 30);
  const testsupport::DecodedVideo v = testsupport::DecodeVideo(Saved(w.file, w.file.size(), "ui.mp4"));
  ASSERT_EQ(v.width, 160);
  ASSERT_EQ(v.height, 96);
  ASSERT_EQ(v.frames.size(), 30u);
  ASSERT_EQ(v.ms.size(), 30u);
  for (std::size_t i = 0; i < v.frames.size(); ++i) {
    EXPECT_GE(Psnr(clip.frames[i], v, i, 160, 96), 40.0) << "frame " << i;
    EXPECT_NEAR(v.ms[i], static_cast<double>(clip.ms[i]), 0.5) << "frame " << i;
  }
  // The colours as the stream says them: the block's red and the bar's blue come back.
  const auto near = [](std::uint32_t a, std::uint32_t b) {
    for (int s = 0; s <= 16; s += 8)
      if (std::abs(static_cast<int>(a >> s & 0xFF) - static_cast<int>(b >> s & 0xFF)) > 6) return false;
    return true;
  };
  EXPECT_TRUE(near(v.frames[0][static_cast<std::size_t>(72 * 160 + 18)], 0xD83020)) << std::hex << v.frames[0][72 * 160 + 18];
  EXPECT_TRUE(near(v.frames[0][static_cast<std::size_t>(8 * 160 + 80)], 0x005FB8)) << std::hex << v.frames[0][8 * 160 + 80];
}

TEST(Mp4Stream, AStillScreenIsNotCodedAgainAndTheLastPictureLastsToTheEnd) {
  Clip clip{64, 48, {}, {}};
  // Grabbed unevenly, with the screen still between some grabs.
  const std::int64_t times[] = {0, 40, 90, 160, 700, 733, 2500};
  const int shown[] = {0, 0, 0, 1, 2, 2, 3};
  for (std::size_t i = 0; i < std::size(times); ++i) {
    clip.frames.push_back(UiFrame(64, 48, shown[i]));
    clip.ms.push_back(times[i]);
  }
  const Written w = Record(clip, 3000);
  EXPECT_EQ(w.frames, 4);
  const std::string path = Saved(w.file, w.file.size(), "still.mp4");
  const testsupport::DecodedVideo v = testsupport::DecodeVideo(path);
  ASSERT_EQ(v.ms.size(), 4u);
  const double expected[] = {0, 160, 700, 2500};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(v.ms[i], expected[i], 0.5) << "picture " << i;
  const double duration =
      std::stod(testsupport::Output("ffprobe -v error -show_entries format=duration -of csv=p=0 '" + path + "'"));
  EXPECT_NEAR(duration, 3.0, 0.002);
}

// Grabs within one millisecond (a late grab on the next tick) still rise in the file; a
// screen that stays still keeps no picture out of the file for longer than a fragment.
TEST(Mp4Stream, TimesRiseAndAStillScreenKeepsNothingBack) {
  Clip clip{64, 48, {}, {}};
  const std::int64_t times[] = {0, 40, 40, 40};
  for (std::size_t i = 0; i < std::size(times); ++i) {
    clip.frames.push_back(UiFrame(64, 48, static_cast<int>(i)));
    clip.ms.push_back(times[i]);
  }
  for (std::int64_t ms = 66; ms <= 3000; ms += 33) {  // then still
    clip.frames.push_back(clip.frames.back());
    clip.ms.push_back(ms);
  }
  const Written w = Record(clip, 3033);
  const testsupport::DecodedVideo v = testsupport::DecodeVideo(Saved(w.file, w.file.size(), "times.mp4"));
  ASSERT_GE(v.ms.size(), 4u);
  EXPECT_EQ(std::vector<double>(v.ms.begin(), v.ms.begin() + 4), (std::vector<double>{0, 40, 41, 42}));
  EXPECT_LE(v.ms.size(), 8u) << "a still screen coded again more than once a second";
  // Before the end: the file so far holds the four pictures, however long it stays still.
  const std::size_t beforeTheEnd = w.whole[w.whole.size() - 2].first;
  EXPECT_EQ(testsupport::DecodeVideo(Saved(w.file, beforeTheEnd, "still-cut.mp4")).frames.size() >= 4, true);
}

TEST(Mp4Stream, SizesBeyondH264sLevelsAreToldApart) {
  struct Case {
    int width, height;
    bool fits;
  };
  for (const Case& c : {Case{3840, 2160, true}, Case{4096, 2304, true}, Case{4112, 2304, false}, Case{7680, 2160, false},
                        Case{20, 15, true}}) {
    EXPECT_EQ(record::Mp4Stream::Fits(c.width, c.height), c.fits) << c.width << "x" << c.height;
    // As openh264 itself judges it.
    EXPECT_EQ(record::H264Encoder(record::EvenUp(c.width), record::EvenUp(c.height), {}).Ready(), c.fits)
        << c.width << "x" << c.height;
  }
}

TEST(Mp4Stream, AnOddSizeIsPaddedWithItsEdge) {
  for (const auto& [w, h] : {std::pair{21, 15}, {20, 15}, {21, 16}}) {
    // A pattern that shows every column and row, the last ones in colours of their own.
    Clip clip{w, h, {}, {}};
    for (int f = 0; f < 3; ++f) {
      Pixels p(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          p[static_cast<std::size_t>(y * w + x)] = x == w - 1 ? 0xC02020 : y == h - 1 ? 0x20A040
                                                 : (x + y + f) % 4 < 2 ? 0xF0F0F0 : 0x303030;
      clip.frames.push_back(p);
      clip.ms.push_back(f * 50);
    }
    const Written written = Record(clip, 150);
    const testsupport::DecodedVideo v =
        testsupport::DecodeVideo(Saved(written.file, written.file.size(), "odd.mp4"));
    ASSERT_EQ(v.width, w + w % 2) << w << "x" << h;
    ASSERT_EQ(v.height, h + h % 2) << w << "x" << h;
    ASSERT_EQ(v.frames.size(), 3u);
    for (std::size_t f = 0; f < 3; ++f) {
      // The padding is the edge again: the last column and row as they were.
      Pixels padded(static_cast<std::size_t>(v.width) * static_cast<std::size_t>(v.height));
      for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x)
          padded[static_cast<std::size_t>(y * v.width + x)] =
              clip.frames[f][static_cast<std::size_t>(std::min(y, h - 1) * w + std::min(x, w - 1))];
      EXPECT_GE(Psnr(padded, v, f, v.width, v.height), 40.0) << w << "x" << h;
    }
  }
}

// The file only ever ends where a write ended: a fragment is one write, which a full disk
// takes back whole and a file system keeps whole across a crash. Within the last
// fragment, a cut falls in its pictures' data far more often than in its short header,
// which ffmpeg's reader needs whole. So: the file cut after each fragment, and inside
// each fragment's data.
TEST(Mp4Stream, AFileCutShortDecodesUpToTheCut) {
  const Clip clip = UiClip(64, 48, 90, 33);  // three seconds, a fragment a second
  const Written w = Record(clip, 3000);
  ASSERT_EQ(w.frames, 90);
  std::vector<std::pair<std::size_t, int>> cuts;  // where, and the pictures whole before it
  std::size_t at = 0;
  int whole = 0;
  for (const auto& [size, frames] : w.whole) {
    if (size == at) continue;
    // The top-level boxes written since the last: a fragment's header, then its data.
    for (std::size_t box = at; box + 8 <= size;) {
      const std::size_t length = static_cast<std::size_t>(w.file[box]) << 24 | w.file[box + 1] << 16 | w.file[box + 2] << 8 | w.file[box + 3];
      if (std::string(reinterpret_cast<const char*>(&w.file[box + 4]), 4) == "mdat") cuts.emplace_back(box + length / 2, whole);
      box += std::max<std::size_t>(length, 8);
    }
    cuts.emplace_back(size, frames);
    at = size;
    whole = frames;
  }
  ASSERT_GE(cuts.size(), 6u);
  // Each write is the header, a fragment whole, or the index at the end.
  ASSERT_GE(w.writes.size(), 3u);
  EXPECT_EQ(w.writes.front(), (std::vector<std::string>{"ftyp", "moov"}));
  EXPECT_EQ(w.writes.back(), std::vector<std::string>{"mfra"});
  for (std::size_t i = 1; i + 1 < w.writes.size(); ++i)
    EXPECT_EQ(w.writes[i], (std::vector<std::string>{"moof", "mdat"})) << "write " << i;
  for (const auto& [cut, frames] : cuts) {
    const testsupport::DecodedVideo v = testsupport::DecodeVideo(Saved(w.file, cut, "cut.mp4"));
    EXPECT_GE(static_cast<int>(v.frames.size()), frames) << "cut at " << cut << " of " << w.file.size();
    for (std::size_t i = 0; i < v.frames.size(); ++i)
      EXPECT_GE(Psnr(clip.frames[i], v, i, 64, 48), 40.0) << "cut " << cut << ", frame " << i;
  }
}
