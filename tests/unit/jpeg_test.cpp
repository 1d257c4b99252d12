/*
 * Encodes pictures to JPEG and decodes them again, judging the result by pixel differences, by
 * header fields or by exact bytes, since lossy pixels can't be compared for equality. Small
 * pictures come from formulas and larger ones from files under one corpus folder. Header facts are
 * read with libjpeg directly, and CMYK streams are built with it, so those checks do not depend on
 * the encoder being tested. Tests that need an eight-bit display set it through a scope object,
 * placed so that the checks expecting 24 bits run outside it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <jerror.h>

#include "imaging/display.h"
#include "imaging/file_bytes.h"
#include "imaging/imaging_error.h"
#include "imaging/jpeg.h"
#include "support/display_depth.h"
#include "support/test_pictures.h"

using namespace imaging;
using testsupport::MakePicture;

namespace {

const std::string kImages = std::string(KELVORA_CORPUS) + "/jpeg/testimages/";

// A gentle gradient loses little in JPEG. The factor 4 suits pictures up to 64 pixels a side: the
// largest channel value is then 63 * 4 = 252, still within a byte.
Colour Smooth(int x, int y) { return MakeColour(x * 4, y * 4, 128); }

// Gives the worst single channel error, so one bad pixel is enough to fail a limit. The loops
// follow the size of a, so b must be at least as large.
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

// Only the header is parsed; no pixels are decoded. libjpeg's standard error handler ends the
// process on a fatal error, so the data must be a valid stream.
StreamFacts Facts(const std::vector<std::uint8_t>& data) {
  jpeg_decompress_struct d{};
  jpeg_error_mgr err;
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&d, TRUE);
  // The values are copied out here because destroying the decompressor frees the component and
  // quantisation tables.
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
  // Quality 90 gives a scale of 200 - 2 * 90 = 20 percent, and (16 * 20 + 50) / 100 is 3 in whole
  // numbers.
  EXPECT_EQ(f.firstQuant, 3);  // 16 scaled to quality 90
  const Picture back = DecodeJpeg(data);
  EXPECT_EQ(back.Format(), PixelFormat::Bit24);
  EXPECT_EQ(back.Width(), 64);
  EXPECT_LE(MaxChannelDifference(p, back), 6);
}

TEST(Jpeg, EveryFormatIsEncodedThroughA24BitCopy) {
  for (const PixelFormat f : {PixelFormat::Bit1, PixelFormat::Bit8, PixelFormat::Bit24}) {
    const Picture p = MakePicture(16, 16, f, Smooth);
    // The comparison is with the pixels p holds in its own format, so colours lost in reducing to
    // 1 or 8 bits don't count as JPEG error.
    const Picture back = DecodeJpeg(EncodeJpeg(p));
    EXPECT_EQ(back.Width(), 16);
    EXPECT_LE(MaxChannelDifference(p, back), 40);
  }
}

TEST(Jpeg, EmptyPictureGivesNoBytes) {
  Picture p;
  EXPECT_TRUE(EncodeJpeg(p).empty());
  // A width without a height has no pixels either, and must take the same path as the default
  // picture.
  p.SetSize(10, 0);
  EXPECT_TRUE(EncodeJpeg(p).empty());
}

// The reference stream was made from testorig.ppm at quality 75: decoding must come
// back at its size and close to it everywhere.
TEST(Jpeg, DecodesTheReferenceImageCloseToItsOriginal) {
  const Picture p = DecodeJpeg(ReadFileBytes(kImages + "testorig.jpg"));
  const auto ppm = ReadFileBytes(kImages + "testorig.ppm");
  // The pixel data is the last 227 * 149 * 3 = 101469 bytes, so whatever comes before it is the
  // header and needs no parsing.
  const std::size_t header = ppm.size() - 227u * 149u * 3u;
  ASSERT_EQ(p.Width(), 227);
  ASSERT_EQ(p.Height(), 149);
  long total = 0;
  for (int y = 0; y < 149; ++y)
    for (int x = 0; x < 227; ++x) {
      // Rows run from the top without padding: pixel (1, 2) starts 3 * (2 * 227 + 1) = 1365 bytes
      // after the header.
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
      // Reached only when decoding returns without throwing.
      ADD_FAILURE() << c.code;
    } catch (const ImagingError& e) {
      EXPECT_EQ(std::string(e.what()), "JPEG error #" + std::to_string(c.code));
    }
  }
  EXPECT_THROW(DecodeJpeg(truncatedHeader), ImagingError);
}

TEST(Jpeg, OnAnEightBitDisplayDecodesTo236ColoursIn8Bits) {
  // The lambda ends the eight-bit scope once decoding is done, so the picture is examined outside
  // it.
  const Picture p = [] {
    const testsupport::DisplayDepthScope eightBits(8);
    return DecodeJpeg(ReadFileBytes(kImages + "testorig.jpg"));
  }();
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
  // The order makes the buffer grow, then hold a short result after a long one, then grow again.
  // Bytes left over from the big picture would show up as a difference in the second small one.
  for (const Picture* p : {&small, &big, &small, &big}) {
    EncodeJpeg(*p, out);
    EXPECT_EQ(out, p == &big ? bigAlone : smallAlone);
  }
  EncodeJpeg(Picture(), out);
  EXPECT_TRUE(out.empty());
}

namespace {

// A CMYK or YCCK stream as print work and scans come: with the Adobe marker, the inks
// stored inverted (255 for none), as the common design tools write them; without it, plain.
std::vector<std::uint8_t> EncodeCmyk(const std::vector<std::array<int, 4>>& stripes, J_COLOR_SPACE stored, bool adobe) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  // A null pointer and zero size make libjpeg allocate the buffer itself and enlarge it as needed;
  // the caller must release it with free.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  // Sixteen pixels is a whole coding unit even where YCCK halves the chroma, so no block mixes two
  // stripes' inks.
  const int stripe = 16;
  c.image_width = static_cast<JDIMENSION>(stripe * stripes.size());
  c.image_height = 16;
  c.input_components = 4;
  c.in_color_space = JCS_CMYK;
  // The order matters: the defaults depend on the input colour space and choose a stored one,
  // which the next call replaces. That call also sets the Adobe flag, so the flag has to be
  // assigned after it.
  jpeg_set_defaults(&c);
  jpeg_set_colorspace(&c, stored);
  c.write_Adobe_marker = adobe ? TRUE : FALSE;
  jpeg_set_quality(&c, 95, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(c.image_width * 4);
  for (std::size_t x = 0; x < c.image_width; ++x)
    for (int k = 0; k < 4; ++k) {
      const int ink = stripes[x / stripe][static_cast<std::size_t>(k)];
      row[x * 4 + static_cast<std::size_t>(k)] = static_cast<JSAMPLE>(adobe ? 255 - ink : ink);
    }
  while (c.next_scanline < c.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  // Finishing the compression has set the final pointer and size. Destroying the compressor does
  // not free this buffer, so it is copied and then released.
  std::vector<std::uint8_t> bytes(out, out + size);
  std::free(out);
  return bytes;
}

}  // namespace

// CMYK and YCCK files open with their inks turned into screen colours: full cyan is
// (0, 255, 255), cyan and magenta make blue, black ink is black, no ink is white.
TEST(Jpeg, CmykAndYcckFilesOpenInTheirColours) {
  const std::vector<std::array<int, 4>> inks{{255, 0, 0, 0}, {255, 255, 0, 0}, {0, 0, 0, 255}, {0, 0, 0, 0}, {0, 128, 255, 64}};
  const Colour expected[] = {MakeColour(0, 255, 255), MakeColour(0, 0, 255), kBlack, kWhite,
                             MakeColour(191, 95, 0)};
  struct Case {
    J_COLOR_SPACE stored;
    bool adobe;
  };
  // There is no plain YCCK case, because libjpeg takes four components without an Adobe marker as
  // CMYK.
  for (const Case c : {Case{JCS_CMYK, true}, Case{JCS_YCCK, true}, Case{JCS_CMYK, false}}) {
    SCOPED_TRACE(std::to_string(c.stored) + (c.adobe ? " with the Adobe marker" : " plain"));
    const Picture p = DecodeJpeg(EncodeCmyk(inks, c.stored, c.adobe));
    ASSERT_EQ(p.Width(), 16 * 5);
    EXPECT_EQ(p.Format(), PixelFormat::Bit24);
    for (std::size_t i = 0; i < inks.size(); ++i) {
      // Samples the middle of each stripe, x = 24 for the second, away from the edges where
      // neighbouring colours can blend.
      const Colour got = p.GetPixel(static_cast<int>(i) * 16 + 8, 8);
      EXPECT_NEAR(RedOf(got), RedOf(expected[i]), 6) << i;
      EXPECT_NEAR(GreenOf(got), GreenOf(expected[i]), 6) << i;
      EXPECT_NEAR(BlueOf(got), BlueOf(expected[i]), 6) << i;
    }
  }
  const testsupport::DisplayDepthScope eightBits(8);
  EXPECT_EQ(DecodeJpeg(EncodeCmyk(inks, JCS_YCCK, true)).Format(), PixelFormat::Bit8);
}
