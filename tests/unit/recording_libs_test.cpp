// The recorder's libraries as this build links them (natively Debian's, on Windows the
// ones cross-built from Debian's sources, run under Wine): an animation written to memory
// and read back whole by the same library, pixels and times exact.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "support/recording_frames.h"

namespace {

// Both tests draw their frames from IndexAt and check against it, so encoder input and expected
// output cannot drift apart. Odd rows sit one column further right: frame 2 marks column 2 on even
// rows and 3 on odd ones, so kWidth must stay above kFrames for the block to show in every row.
constexpr int kWidth = 16, kHeight = 8, kFrames = 3;

// Frame f: a block that moves a column a frame over two colours.
std::uint8_t IndexAt(int f, int x, int y) { return static_cast<std::uint8_t>(x == f + y % 2 ? 1 : 0); }

// giflib hands back the pointer given to EGifOpen as UserData; returning less than count would be
// taken as a failed write.
int Put(GifFileType* gif, const GifByteType* bytes, int count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + count);
  return count;
}

}  // namespace

TEST(RecordingLibraries, GiflibWritesAndReadsAnAnimationBack) {
  std::vector<std::uint8_t> file;
  int error = 0;
  GifFileType* out = EGifOpen(&file, Put, &error);
  ASSERT_NE(out, nullptr);
  GifColorType colours[2] = {{255, 255, 255}, {20, 40, 200}};
  ColorMapObject* map = GifMakeMapObject(2, colours);
  // giflib copies the map here, so the test still owns its own and frees it after closing.
  ASSERT_EQ(EGifPutScreenDesc(out, kWidth, kHeight, 8, 0, map), GIF_OK);
  for (int f = 0; f < kFrames; ++f) {
    GraphicsControlBlock control{};
    // In hundredths of a second: 10, 20, 30. They differ so that a delay read from the wrong frame
    // fails the check.
    control.DelayTime = 10 * (f + 1);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    // A control block applies to the image that follows it, so it has to go out before the image
    // descriptor.
    ASSERT_EQ(EGifPutExtension(out, GRAPHICS_EXT_FUNC_CODE, 4, extension), GIF_OK);
    ASSERT_EQ(EGifPutImageDesc(out, 0, 0, kWidth, kHeight, false, nullptr), GIF_OK);
    for (int y = 0; y < kHeight; ++y) {
      GifPixelType row[kWidth];
      for (int x = 0; x < kWidth; ++x) row[x] = IndexAt(f, x, y);
      ASSERT_EQ(EGifPutLine(out, row, kWidth), GIF_OK);
    }
  }
  // Closing writes the trailer and frees the handle; the bytes are complete only from here on.
  ASSERT_EQ(EGifCloseFile(out, &error), GIF_OK);
  GifFreeMapObject(map);

  testsupport::GifBytes reader{&file};
  GifFileType* in = DGifOpen(&reader, testsupport::GifBytes::Get, &error);
  ASSERT_NE(in, nullptr);
  ASSERT_EQ(DGifSlurp(in), GIF_OK);
  ASSERT_EQ(in->ImageCount, kFrames);
  EXPECT_EQ(in->SColorMap->Colors[1].Blue, 200);
  for (int f = 0; f < kFrames; ++f) {
    GraphicsControlBlock control{};
    // This also fails if the frame has no control block at all.
    ASSERT_EQ(DGifSavedExtensionToGCB(in, f, &control), GIF_OK);
    EXPECT_EQ(control.DelayTime, 10 * (f + 1));
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        ASSERT_EQ(in->SavedImages[f].RasterBits[y * kWidth + x], IndexAt(f, x, y)) << f << ": " << x << "," << y;
  }
  DGifCloseFile(in, &error);
}

TEST(RecordingLibraries, LibwebpWritesAndReadsALosslessAnimationBack) {
  WebPAnimEncoderOptions options;
  ASSERT_TRUE(WebPAnimEncoderOptionsInit(&options));
  WebPAnimEncoder* encoder = WebPAnimEncoderNew(kWidth, kHeight, &options);
  ASSERT_NE(encoder, nullptr);
  WebPConfig config;
  ASSERT_TRUE(WebPConfigInit(&config));
  // The pixels are compared exactly below, which lossy coding would not survive.
  config.lossless = 1;
  // For example i = 17 is x 1, y 1: in frame 0 that is a block pixel, stored from byte 68.
  const auto rgba = [](int f) {
    std::vector<std::uint8_t> p(kWidth * kHeight * 4);
    for (int i = 0; i < kWidth * kHeight; ++i) {
      const bool block = IndexAt(f, i % kWidth, i / kWidth) != 0;
      const std::uint8_t px[4] = {block ? std::uint8_t{20} : std::uint8_t{255}, block ? std::uint8_t{40} : std::uint8_t{255},
                                  block ? std::uint8_t{200} : std::uint8_t{255}, 255};
      std::memcpy(&p[static_cast<std::size_t>(i) * 4], px, 4);
    }
    return p;
  };
  for (int f = 0; f < kFrames; ++f) {
    WebPPicture picture;
    ASSERT_TRUE(WebPPictureInit(&picture));
    // Set before the import, which would otherwise convert the pixels to YUV and lose exactness.
    picture.use_argb = 1;
    picture.width = kWidth;
    picture.height = kHeight;
    const std::vector<std::uint8_t> pixels = rgba(f);
    ASSERT_TRUE(WebPPictureImportRGBA(&picture, pixels.data(), kWidth * 4));
    ASSERT_TRUE(WebPAnimEncoderAdd(encoder, &picture, 100 * f, &config));
    WebPPictureFree(&picture);
  }
  // A null frame closes the animation: its time, 300 ms, ends the last frame, which started at
  // 200.
  ASSERT_TRUE(WebPAnimEncoderAdd(encoder, nullptr, 100 * kFrames, nullptr));
  WebPData data;
  WebPDataInit(&data);
  ASSERT_TRUE(WebPAnimEncoderAssemble(encoder, &data));
  WebPAnimEncoderDelete(encoder);

  WebPAnimDecoderOptions decoding;
  ASSERT_TRUE(WebPAnimDecoderOptionsInit(&decoding));
  decoding.color_mode = MODE_RGBA;
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &decoding);
  ASSERT_NE(decoder, nullptr);
  for (int f = 0; f < kFrames; ++f) {
    ASSERT_TRUE(WebPAnimDecoderHasMoreFrames(decoder));
    std::uint8_t* frame = nullptr;
    int end = 0;
    // The decoder owns the canvas and reuses it on the next call, so the pixels are compared
    // within this pass.
    ASSERT_TRUE(WebPAnimDecoderGetNext(decoder, &frame, &end));
    EXPECT_EQ(end, 100 * (f + 1));
    const std::vector<std::uint8_t> expected = rgba(f);
    EXPECT_EQ(std::vector<std::uint8_t>(frame, frame + expected.size()), expected) << "frame " << f;
  }
  // The decoder reads from data without copying it, so it goes first.
  WebPAnimDecoderDelete(decoder);
  WebPDataClear(&data);
}
