#include <gtest/gtest.h>

#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include "imaging/display.h"
#include "imaging/file_bytes.h"
#include "imaging/imaging_error.h"
#include "imaging/jpeg.h"
#include "support/test_pictures.h"

using namespace imaging;
using testsupport::MakePicture;

namespace {

const std::string kImages = std::string(KELVORA_CORPUS) + "/jpeg/testimages/";

Colour Smooth(int x, int y) { return MakeColour(x * 4, y * 4, 128); }

int MaxChannelDifference(const Picture& a, const Picture& b) {
  int worst = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const Colour p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      worst = std::max({worst, std::abs(int(RedOf(p)) - int(RedOf(q))), std::abs(int(GreenOf(p)) - int(GreenOf(q))),
                        std::abs(int(BlueOf(p)) - int(BlueOf(q)))});
    }
  return worst;
}

// What the encoder wrote, read back through libjpeg's header parser.
struct StreamFacts {
  bool progressive;
  int hSampling, vSampling;
  int firstQuant;  // the luminance table's first entry
};

StreamFacts Facts(const std::vector<std::uint8_t>& data) {
  jpeg_decompress_struct d{};
  jpeg_error_mgr err;
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&d, TRUE);
  const StreamFacts f{d.progressive_mode != 0, d.comp_info[0].h_samp_factor, d.comp_info[0].v_samp_factor,
                      d.quant_tbl_ptrs[0]->quantval[0]};
  jpeg_destroy_decompress(&d);
  return f;
}

}  // namespace

TEST(Jpeg, EncodesSequentialQuality90WithDefaultSubsamplingAndReadsBackClose) {
  const Picture p = MakePicture(64, 48, PixelFormat::Device, Smooth);
  const auto data = EncodeJpeg(p);
  const StreamFacts f = Facts(data);
  EXPECT_FALSE(f.progressive);
  EXPECT_EQ(f.hSampling, 2);  // 4:2:0, the library's default
  EXPECT_EQ(f.vSampling, 2);
  EXPECT_EQ(f.firstQuant, 3);  // 16 scaled to quality 90
  const Picture back = DecodeJpeg(data);
  EXPECT_EQ(back.Format(), PixelFormat::Bit24);
  EXPECT_EQ(back.Width(), 64);
  EXPECT_LE(MaxChannelDifference(p, back), 6);
}

TEST(Jpeg, EveryFormatIsEncodedThroughA24BitCopy) {
  for (const PixelFormat f : {PixelFormat::Bit1, PixelFormat::Bit8, PixelFormat::Bit24}) {
    const Picture p = MakePicture(16, 16, f, Smooth);
    const Picture back = DecodeJpeg(EncodeJpeg(p));
    EXPECT_EQ(back.Width(), 16);
    EXPECT_LE(MaxChannelDifference(p, back), 40);
  }
}

TEST(Jpeg, EmptyPictureGivesNoBytes) {
  Picture p;
  EXPECT_TRUE(EncodeJpeg(p).empty());
  p.SetSize(10, 0);
  EXPECT_TRUE(EncodeJpeg(p).empty());
}

// The reference stream was made from testorig.ppm at quality 75: decoding must come
// back at its size and close to it everywhere.
TEST(Jpeg, DecodesTheReferenceImageCloseToItsOriginal) {
  const Picture p = DecodeJpeg(ReadFileBytes(kImages + "testorig.jpg"));
  const auto ppm = ReadFileBytes(kImages + "testorig.ppm");
  const std::size_t header = ppm.size() - 227u * 149u * 3u;
  ASSERT_EQ(p.Width(), 227);
  ASSERT_EQ(p.Height(), 149);
  long total = 0;
  for (int y = 0; y < 149; ++y)
    for (int x = 0; x < 227; ++x) {
      const std::uint8_t* rgb = &ppm[header + 3 * (static_cast<std::size_t>(y) * 227 + x)];
      const Colour c = p.GetPixel(x, y);
      total += std::abs(int(RedOf(c)) - rgb[0]) + std::abs(int(GreenOf(c)) - rgb[1]) + std::abs(int(BlueOf(c)) - rgb[2]);
    }
  EXPECT_LT(double(total) / (227.0 * 149 * 3), 4.0);
}

TEST(Jpeg, FailuresCarryTheLibrarysMessageNumber) {
  struct Case {
    std::vector<std::uint8_t> data;
    int code;
  };
  auto twelveBit = ReadFileBytes(kImages + "monkey12.jpg");
  auto truncatedHeader = ReadFileBytes(kImages + "testorig.jpg");
  truncatedHeader.resize(100);
  for (const Case& c : {Case{{0x00, 0x01, 0x02}, JERR_NO_SOI}, Case{twelveBit, JERR_BAD_PRECISION},
                        Case{{}, JERR_INPUT_EMPTY}}) {
    try {
      DecodeJpeg(c.data);
      ADD_FAILURE() << c.code;
    } catch (const ImagingError& e) {
      EXPECT_EQ(std::string(e.what()), "JPEG error #" + std::to_string(c.code));
    }
  }
  EXPECT_THROW(DecodeJpeg(truncatedHeader), ImagingError);
}

TEST(Jpeg, OnAnEightBitDisplayDecodesTo236ColoursIn8Bits) {
  SetDisplayDepth(8);
  const Picture p = DecodeJpeg(ReadFileBytes(kImages + "testorig.jpg"));
  SetDisplayDepth(32);
  EXPECT_EQ(p.Format(), PixelFormat::Bit8);
  EXPECT_LE(p.GetPalette().entries.size(), 236u);
}

// The output buffer grows from a small start and is used again by the next file: the
// bytes are those of a fresh encoding every time, whatever the buffer held before.
TEST(Jpeg, EncodingIntoAUsedBufferGivesTheSameBytesAsAFreshOne) {
  const Picture big = MakePicture(400, 300, PixelFormat::Bit24, testsupport::Noise);  // well over 64 KB
  const Picture small = MakePicture(9, 7, PixelFormat::Device, testsupport::Noise);
  const std::vector<std::uint8_t> bigAlone = EncodeJpeg(big), smallAlone = EncodeJpeg(small);
  ASSERT_GT(bigAlone.size(), std::size_t{1} << 16);
  std::vector<std::uint8_t> out;
  for (const Picture* p : {&small, &big, &small, &big}) {
    EncodeJpeg(*p, out);
    EXPECT_EQ(out, p == &big ? bigAlone : smallAlone);
  }
  EncodeJpeg(Picture(), out);
  EXPECT_TRUE(out.empty());
}
