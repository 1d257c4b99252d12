// A recording's pipeline: every frame offered in time reaches the file, in either format;
// an encoder that falls behind drops frames and counts them, the queue never longer than
// its bound.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <webp/demux.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "imaging/file_bytes.h"
#include "record/recorder.h"

namespace {

imaging::Picture Noisy(int w, int h, unsigned seed) {
  imaging::Picture p(w, h, imaging::Layout32());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned v = (static_cast<unsigned>(x * 73 + y * 151) + seed * 2654435761u) * 2246822519u;
      p.SetPixel(x, y, imaging::MakeColour(v >> 24, (v >> 16) & 0xFF, (v >> 8) & 0xFF));
    }
  return p;
}

std::string Fresh(const std::string& name) {
  const std::filesystem::path p = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove(p);
  return p.string();
}

int GifFrames(const std::string& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return -1;
  const int frames = DGifSlurp(gif) == GIF_OK ? gif->ImageCount : -1;
  DGifCloseFile(gif, &error);
  return frames;
}

int WebpFrames(const std::string& path) {
  const std::vector<std::uint8_t> bytes = imaging::ReadFileBytes(path);
  const WebPData data{bytes.data(), bytes.size()};
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, nullptr);
  if (!decoder) return -1;
  int frames = 0;
  std::uint8_t* rgba = nullptr;
  int end = 0;
  while (WebPAnimDecoderHasMoreFrames(decoder) && WebPAnimDecoderGetNext(decoder, &rgba, &end)) ++frames;
  WebPAnimDecoderDelete(decoder);
  return frames;
}

// A grab at a pace the encoder keeps up with: the next frame once the last is taken up.
void OfferInTime(record::Recorder& r, imaging::Picture frame, std::int64_t ms) {
  while (r.Waiting() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(r.Offer(std::move(frame), ms));
}

}  // namespace

TEST(Recorder, EveryFrameOfferedInTimeIsInTheFile) {
  for (const record::Format format : {record::Format::Gif, record::Format::Webp, record::Format::Mp4}) {
    const bool gif = format == record::Format::Gif;
    const std::string path = Fresh(gif ? "kelvora-recorder.gif"
                                   : format == record::Format::Webp ? "kelvora-recorder.webp"
                                                                    : "kelvora-recorder.mp4");
    record::Recorder recorder(format, path, 40, 30);
    ASSERT_TRUE(recorder.Started());
    for (unsigned i = 0; i < 12; ++i) OfferInTime(recorder, Noisy(40, 30, i), 66 * i);
    const record::Recorded done = recorder.Stop(800);
    EXPECT_EQ(done.frames, 12);
    EXPECT_EQ(done.dropped, 0);
    EXPECT_FALSE(done.writeFailed);
    // The video is read back by ffmpeg in its own tests, which run natively only.
    if (format != record::Format::Mp4) {
      EXPECT_EQ(gif ? GifFrames(path) : WebpFrames(path), 12);
    }
    std::filesystem::remove(path);
  }
}

TEST(Recorder, AnEncoderBehindDropsFramesAndCountsThem) {
  const std::string path = Fresh("kelvora-behind.gif");
  record::Recorder recorder(record::Format::Gif, path, 320, 240);
  ASSERT_TRUE(recorder.Started());
  constexpr int kOffered = 40;
  int taken = 0;
  for (unsigned i = 0; i < kOffered; ++i) taken += recorder.Offer(Noisy(320, 240, i), 10 * i) ? 1 : 0;
  const record::Recorded done = recorder.Stop(10 * kOffered);
  EXPECT_GT(done.dropped, 0) << "the encoder kept up with frames handed over as fast as they come";
  EXPECT_EQ(done.dropped, kOffered - taken);
  EXPECT_EQ(done.frames, taken);
  EXPECT_EQ(GifFrames(path), taken);
  std::filesystem::remove(path);
}

// Stopped before any frame: no file of no picture is left behind.
TEST(Recorder, NoFrameLeavesNoFile) {
  for (const record::Format format : {record::Format::Gif, record::Format::Webp, record::Format::Mp4}) {
    const std::string path = Fresh("kelvora-empty.rec");
    record::Recorder recorder(format, path, 40, 30);
    ASSERT_TRUE(recorder.Started());
    const record::Recorded done = recorder.Stop(500);
    EXPECT_EQ(done.frames, 0);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}
