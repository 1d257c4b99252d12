/*
 * Sends small generated pictures through the BMP encoder and decoder, in memory and through files
 * on disk. The usual path is to build a picture, encode it, read header fields straight from the
 * bytes with HeaderOf, then decode and compare; the direct look at the header catches a mistake
 * that encoder and decoder would share. Another test patches or cuts an encoded file so that its
 * header no longer agrees with its data. Tests that write to disk use their own names in the
 * temporary folder and remove the file at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "imaging/bmp.h"
#include "imaging/byte_reader.h"
#include "imaging/file_bytes.h"
#include "imaging/imaging_error.h"
#include "support/display_depth.h"
#include "support/test_pictures.h"

using namespace imaging;
namespace fs = std::filesystem;
using testsupport::AllPixels;
using testsupport::MakePicture;
using testsupport::Noise;

namespace {

struct Written {
  std::uint32_t offset, headerSize, compression, coloursUsed;
  int width, height, bits;
};

// The numbers are byte offsets from the start of the file: 14 bytes of file header, then the info
// header. Values are listed in the order of Written's fields, not of the file, so moving a field
// means moving its read as well.
Written HeaderOf(const std::vector<std::uint8_t>& file) {
  const ByteReader in(file);
  return {in.U32(10), in.U32(14), in.U32(30), in.U32(46), in.I32(18), in.I32(22), in.U16(28)};
}

}  // namespace

TEST(Bmp, EachFormatWritesItsDepthAndReadsBackTheSame) {
  struct Case {
    PixelFormat format;
    int bits;
    std::uint32_t colours;
  };
  for (const Case c : {Case{PixelFormat::Device, 32, 0}, Case{PixelFormat::Bit24, 24, 0},
                       Case{PixelFormat::Bit8, 8, 256}, Case{PixelFormat::Bit1, 1, 2}}) {
    SCOPED_TRACE(c.bits);
    // At 24 bits, 13 pixels take 39 bytes and the row is padded to 40; at 1 bit they take 2 bytes,
    // padded to 4.
    const Picture p = MakePicture(13, 7, c.format, Noise);  // odd width: row padding
    const auto file = EncodeBmp(p);
    const Written h = HeaderOf(file);
    EXPECT_EQ(h.bits, c.bits);
    EXPECT_EQ(h.compression, 0u);
    EXPECT_EQ(h.headerSize, 40u);
    EXPECT_EQ(h.coloursUsed, c.colours);
    EXPECT_EQ(h.width, 13);
    EXPECT_EQ(h.height, 7);  // bottom-up
    EXPECT_EQ(file.size(), h.offset + RowStride(13, c.bits) * 7);
    const Picture back = DecodeBmp(file);
    EXPECT_EQ(back.Format(), c.format);
    EXPECT_EQ(AllPixels(back), AllPixels(p));
  }
}

TEST(Bmp, FormatsWithoutANameAreWrittenBackAsTheyAre) {
  Layout masks = Layout16Rgb565();
  masks.explicitMasks = true;
  Picture p(5, 3, masks);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) p.SetPixel(x, y, Noise(x, y));
  const auto file = EncodeBmp(p);
  // Compression 3 means that channel masks are stored with the header. Setting explicitMasks asks
  // for them, and they bring the picture back as Custom with an equal layout.
  EXPECT_EQ(HeaderOf(file).compression, 3u);
  const Picture back = DecodeBmp(file);
  EXPECT_EQ(back.Format(), PixelFormat::Custom);
  EXPECT_EQ(back.GetLayout(), p.GetLayout());
  EXPECT_EQ(back.Pixels(), p.Pixels());
}

// Masks that only restate the layout: a 16-bit display's own 5-6-5 (which cannot be
// written without them) reads as that display's device format; on other displays, and
// for 32-bit files, explicit masks stay a format without a name.
TEST(Bmp, ExplicitMasksNameTheDeviceFormatOnlyForASixteenBitDisplay) {
  const struct {
    Layout layout;
    int depth;
    PixelFormat read;
  } kCases[] = {
      {Layout16Rgb565(), 16, PixelFormat::Device},
      {Layout16Rgb565(), 32, PixelFormat::Custom},
      {Layout32(), 32, PixelFormat::Custom},
      {Layout32(), 16, PixelFormat::Custom},
  };
  for (const auto& c : kCases) {
    // The depth is set before the round trip because the format named on reading depends on it:
    // the same 5-6-5 file reads as Device at 16 bits and as Custom at 32.
    testsupport::DisplayDepthScope display(c.depth);
    Layout masks = c.layout;
    masks.explicitMasks = true;
    const Picture back = DecodeBmp(EncodeBmp(Picture(3, 2, masks)));
    EXPECT_EQ(back.Format(), c.read) << c.layout.bitsPerPixel << " bits on a " << c.depth << "-bit display";
  }
}

// A picture with no pixels is an empty file, and an empty file (which may exist) reads as
// an empty picture.
TEST(Bmp, EmptyPicturesAreEmptyFilesBothWays) {
  for (const auto& [w, h] : {std::pair{0, 0}, std::pair{5, 0}, std::pair{0, 7}}) {
    Picture p;
    p.SetSize(w, h);
    EXPECT_TRUE(EncodeBmp(p).empty()) << w << "x" << h;
  }
  EXPECT_TRUE(DecodeBmp(std::vector<std::uint8_t>{}).Empty());
  const fs::path file = fs::temp_directory_path() / "kelvora-empty.bmp";
  WriteBmpFile(file.string(), Picture());
  EXPECT_EQ(fs::file_size(file), 0u);
  EXPECT_TRUE(ReadBmpFile(file.string()).Empty());
  fs::remove(file);
}

TEST(Bmp, LyingHeadersAreRefusedBeforeAnythingIsAllocated) {
  auto file = EncodeBmp(MakePicture(4, 4, PixelFormat::Bit24, Noise));
  // Overwrites width (offset 18) and height (offset 22) in a copy, low byte first, leaving the
  // pixel data alone. The cast to unsigned comes before the shift so that negative sizes split
  // into plain bytes: -4 becomes FC FF FF FF.
  auto withSize = [&](std::int32_t w, std::int32_t h) {
    auto f = file;
    for (int i = 0; i < 4; ++i) {
      f[18 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(w) >> (8 * i));
      f[22 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(h) >> (8 * i));
    }
    return f;
  };
  // The real file holds 4 rows of 12 bytes, 48 in all. A height of 5 would need 60, so one missing
  // row is enough for a refusal; 60000x60000 would need over ten thousand million bytes.
  for (const auto& [w, h] : {std::pair{60000, 60000}, std::pair{0, 4}, std::pair{4, 0}, std::pair{-4, 4},
                             std::pair{4, 5}, std::pair{0x7FFFFFFF, 1}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    try {
      DecodeBmp(withSize(w, h));
      ADD_FAILURE();
    } catch (const ImagingError& e) {
      EXPECT_STREQ(e.what(), "Bitmap image is not valid");
    }
  }
  EXPECT_EQ(DecodeBmp(withSize(4, -4)).Height(), 4);  // top-down
  // Twenty bytes end inside the info header, just after the first two bytes of the width.
  EXPECT_THROW(DecodeBmp(std::vector<std::uint8_t>(file.begin(), file.begin() + 20)), ImagingError);
}

// Written straight to a file in pieces, the bytes are the same as encoded in memory.
TEST(Bmp, FileWrittenInPiecesHoldsTheEncodedBytes) {
  const std::string path = (std::filesystem::temp_directory_path() / "kelvora-bmp-pieces.bmp").string();
  for (const PixelFormat f : {PixelFormat::Device, PixelFormat::Bit24, PixelFormat::Bit1}) {
    // The odd width also brings row padding into the comparison: 903 bytes become 904 at 24 bits,
    // and 38 become 40 at 1 bit.
    const Picture p = testsupport::MakePicture(301, 1000, f, testsupport::Noise);  // several pieces
    WriteBmpFile(path, p);
    EXPECT_EQ(ReadFileBytes(path), EncodeBmp(p));
  }
  std::filesystem::remove(path);
}
