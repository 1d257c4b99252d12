// A recording's file on a disk that fills up (the process's file-size limit standing in
// for it): the frame that did not fit is taken back off, the GIF's trailer put after the
// last whole frame, and the file reads to its end; the WebP reads up to that frame too.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <webp/demux.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/file_bytes.h"
#include "record/gif_stream.h"
#include "record/recorder.h"
#include "record/recording_file.h"
#include "record/webp_stream.h"
#include "support/video_reader.h"

namespace {

constexpr int kW = 64, kH = 48;

imaging::Picture Noisy(unsigned seed) {
  imaging::Picture p(kW, kH, imaging::Layout32());
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const unsigned h = (static_cast<unsigned>(x * 73 + y * 151) + seed * 2654435761u) * 2246822519u;
      p.SetPixel(x, y, imaging::MakeColour((h >> 8) & 0xC0, (h >> 16) & 0xC0, (h >> 24) & 0xC0));
    }
  return p;
}

// Writes past `limit` bytes fail, as on a full disk, while it lives.
class DiskThatFills {
 public:
  explicit DiskThatFills(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &was_);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit now = was_;
    now.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &now);
  }
  ~DiskThatFills() { setrlimit(RLIMIT_FSIZE, &was_); }

 private:
  rlimit was_{};
};

std::string Fresh(const char* name) {
  const std::filesystem::path p = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove(p);
  return p.string();
}

}  // namespace

TEST(RecordingFile, AFullDiskLeavesAGifThatReadsToItsEnd) {
  const std::string path = Fresh("kelvora-full-disk.gif");
  int frames = 0;
  {
    record::RecordingFile file(path);
    ASSERT_TRUE(file.Open());
    record::GifStream gif(kW, kH, [&](std::span<const std::uint8_t> b) { return file.Write(b); });
    const DiskThatFills disk(9000);
    for (unsigned i = 0; i < 20 && gif.Add(Noisy(i), 100 * i); ++i) {
    }
    EXPECT_TRUE(file.Failed());
    frames = gif.FramesWritten();
    const std::uint8_t trailer[] = {0x3B};
    EXPECT_FALSE(file.Close(trailer));
  }
  ASSERT_GE(frames, 1);
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  ASSERT_NE(gif, nullptr);
  EXPECT_EQ(DGifSlurp(gif), GIF_OK) << "the file reads to its trailer";
  EXPECT_EQ(gif->ImageCount, frames);
  DGifCloseFile(gif, &error);
  std::filesystem::remove(path);
}

TEST(RecordingFile, AFullDiskLeavesAWebpThatReadsUpToThere) {
  const std::string path = Fresh("kelvora-full-disk.webp");
  int frames = 0;
  {
    record::RecordingFile file(path);
    ASSERT_TRUE(file.Open());
    record::WebpStream webp(
        kW, kH, [&](std::span<const std::uint8_t> b) { return file.Write(b); },
        [&](std::uint64_t at, std::span<const std::uint8_t> b) { return file.Patch(at, b); });
    const DiskThatFills disk(6000);
    for (unsigned i = 0; i < 20 && webp.Add(Noisy(i), 100 * i); ++i) {
    }
    EXPECT_TRUE(file.Failed());
    frames = webp.FramesWritten();
  }
  ASSERT_GE(frames, 1);
  const std::vector<std::uint8_t> bytes = imaging::ReadFileBytes(path);
  const WebPData data{bytes.data(), bytes.size()};
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, nullptr);
  ASSERT_NE(decoder, nullptr);
  int read = 0;
  std::uint8_t* rgba = nullptr;
  int end = 0;
  while (WebPAnimDecoderHasMoreFrames(decoder) && WebPAnimDecoderGetNext(decoder, &rgba, &end)) ++read;
  EXPECT_EQ(read, frames);
  WebPAnimDecoderDelete(decoder);
  std::filesystem::remove(path);
}

// A name already taken is never written over.
TEST(RecordingFile, ANameTakenIsNotOpened) {
  const std::string path = Fresh("kelvora-taken.gif");
  imaging::WriteFileBytes(path, std::vector<std::uint8_t>{1, 2, 3});
  EXPECT_FALSE(record::RecordingFile(path).Open());
  EXPECT_EQ(imaging::ReadFileBytes(path), (std::vector<std::uint8_t>{1, 2, 3}));
  std::filesystem::remove(path);
}

// The disk full while recording: the recording says so, takes no more frames, and its file
// reads to its end with the frames written whole.
TEST(RecordingFile, AFullDiskEndsTheRecordingWithAValidFile) {
  const std::string path = Fresh("kelvora-full-recording.gif");
  record::Recorded done;
  {
    record::Recorder recorder(record::Format::Gif, path, kW, kH);
    ASSERT_TRUE(recorder.Started());
    const DiskThatFills disk(9000);
    for (unsigned i = 0; i < 40 && !recorder.Failed(); ++i) {
      while (!recorder.Offer(Noisy(i), 100 * i) && !recorder.Failed()) {
      }
    }
    EXPECT_TRUE(recorder.Failed());
    EXPECT_FALSE(recorder.Offer(Noisy(99), 5000));
    done = recorder.Stop(5000);
  }
  EXPECT_TRUE(done.writeFailed);
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  ASSERT_NE(gif, nullptr);
  EXPECT_EQ(DGifSlurp(gif), GIF_OK);
  EXPECT_EQ(gif->ImageCount, done.frames);
  DGifCloseFile(gif, &error);
  std::filesystem::remove(path);
}

// The same for the video: the fragments written whole play, and as many pictures as the
// recording counted.
TEST(RecordingFile, AFullDiskEndsAnMp4WithTheFragmentsWrittenWhole) {
  const std::string path = Fresh("kelvora-full-recording.mp4");
  record::Recorded done;
  {
    record::Recorder recorder(record::Format::Mp4, path, kW, kH);
    ASSERT_TRUE(recorder.Started());
    const DiskThatFills disk(60000);
    for (unsigned i = 0; i < 200 && !recorder.Failed(); ++i) {
      while (!recorder.Offer(Noisy(i), 100 * i) && !recorder.Failed()) {
      }
    }
    EXPECT_TRUE(recorder.Failed());
    done = recorder.Stop(20000);
  }
  EXPECT_TRUE(done.writeFailed);
  ASSERT_GT(done.frames, 0);
  EXPECT_EQ(static_cast<int>(testsupport::DecodeVideo(path).frames.size()), done.frames);
  std::filesystem::remove(path);
}
