// The clipboard's bitmaps: what a copy offers keeps the picture's pixels and depth, and a
// paste reads the bitmaps other programs offer, whatever their header, rows and masks.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "imaging/imaging_error.h"
#include "imaging/packed_dib.h"
#include "support/test_pictures.h"

using namespace imaging;

namespace {

// A packed DIB written field by field, as another program would.
class DibWriter {
 public:
  DibWriter& U16(unsigned v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    return *this;
  }
  DibWriter& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  DibWriter& Bytes(std::initializer_list<std::uint8_t> b) {
    bytes.insert(bytes.end(), b);
    return *this;
  }
  // An info header (40 bytes) or a longer one padded with zeros to `size`.
  DibWriter& Header(std::uint32_t size, int width, int height, int bits, std::uint32_t compression,
                    std::uint32_t used = 0) {
    U32(size).U32(static_cast<std::uint32_t>(width)).U32(static_cast<std::uint32_t>(height)).U16(1).U16(bits);
    U32(compression).U32(0).U32(2835).U32(2835).U32(used).U32(0);
    return *this;
  }
  DibWriter& Pad(std::size_t to) {
    bytes.resize(to, 0);
    return *this;
  }
  std::vector<std::uint8_t> bytes;
};

constexpr std::uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;

// A v4 (108) or v5 (124) header with its four masks.
DibWriter Long(std::uint32_t size, int width, int height, int bits, std::uint32_t compression,
               std::array<std::uint32_t, 4> masks) {
  DibWriter w;
  w.Header(size, width, height, bits, compression);
  for (const std::uint32_t m : masks) w.U32(m);
  w.Pad(size);
  return w;
}

std::vector<Colour> Pixels(const Picture& p) { return testsupport::AllPixels(p); }

}  // namespace

// Every pixel format a picture of the program can have goes out and comes back with its
// colours; indexed pictures keep their depth and palette.
TEST(PackedDib, ACopyKeepsEveryPixelAndTheIndexedDepths) {
  const auto pattern = [](int x, int y) { return MakeColour(x * 7, 255 - y * 20, (x * y) % 256); };
  Picture custom4(37, 9, LayoutIndexed(4, Palette{{kBlack, MakeColour(200, 10, 10), MakeColour(10, 200, 10), kWhite}}));
  struct Row {
    const char* name;
    Picture picture;
    int bits;
  } rows[] = {
      {"device", testsupport::MakePicture(37, 9, PixelFormat::Device, pattern), 24},
      {"24 bits", testsupport::MakePicture(37, 9, PixelFormat::Bit24, pattern), 24},
      {"1 bit", testsupport::MakePicture(37, 9, PixelFormat::Bit1, pattern), 1},
      {"8 bits halftone", testsupport::MakePicture(37, 9, PixelFormat::Bit8, pattern), 8},
      {"16 bits 5-6-5", Picture(37, 9, Layout16Rgb565()), 24},
      {"4 bits as opened", custom4, 4},
  };
  for (Row& r : rows) {
    SCOPED_TRACE(r.name);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 37; ++x) r.picture.SetPixel(x, y, pattern(x, y));
    const std::vector<std::uint8_t> dib = EncodePackedDib(r.picture);
    ASSERT_GE(dib.size(), 40u);
    EXPECT_EQ(dib[0], 40) << "an info header, no file header before it";
    EXPECT_EQ(dib[14], r.bits);
    const Picture back = DecodePackedDib(dib);
    EXPECT_EQ(back.GetLayout().bitsPerPixel, r.bits);
    EXPECT_EQ(Pixels(back), Pixels(r.picture));
  }
  EXPECT_TRUE(EncodePackedDib(Picture()).empty());
}

// Bitmaps as other programs put them on the clipboard: 2 by 2 pixels, red and green on
// the top row, blue and white below, unless a case says otherwise.
TEST(PackedDib, APasteReadsTheBitmapsOfOtherPrograms) {
  const Colour red = MakeColour(255, 0, 0), green = MakeColour(0, 255, 0), blue = MakeColour(0, 0, 255);
  const std::vector<Colour> usual{red, green, blue, kWhite};
  struct Case {
    const char* name;
    std::vector<std::uint8_t> dib;
    std::vector<Colour> pixels;
  };
  std::vector<Case> cases;
  // 24 bits, bottom-up rows padded to 4 bytes.
  cases.push_back({"24-bit bottom-up",
                   DibWriter()
                       .Header(40, 2, 2, 24, kRgb)
                       .Bytes({255, 0, 0, 255, 255, 255, 0, 0})
                       .Bytes({0, 0, 255, 0, 255, 0, 0, 0})
                       .bytes,
                   usual});
  // 32 bits top-down: the fourth byte is not alpha without a mask that says so.
  cases.push_back({"32-bit top-down, fourth byte unused",
                   DibWriter()
                       .Header(40, 2, -2, 32, kRgb)
                       .Bytes({0, 0, 255, 0, 0, 255, 0, 7})
                       .Bytes({255, 0, 0, 0, 255, 255, 255, 0})
                       .bytes,
                   usual});
  // 16 bits 5-6-5 with its masks after the info header.
  cases.push_back({"16-bit bit fields after an info header",
                   DibWriter()
                       .Header(40, 2, -2, 16, kBitFields)
                       .U32(0xF800).U32(0x07E0).U32(0x001F)
                       .U16(0xF800).U16(0x07E0)
                       .U16(0x001F).U16(0xFFFF)
                       .bytes,
                   usual});
  // A v5 header with an alpha mask, as browsers offer: opaque, clear and half-clear
  // pixels laid over white.
  cases.push_back({"v5 with alpha over white",
                   Long(124, 2, -2, 32, kBitFields, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000})
                       .Bytes({0, 0, 255, 255, 0, 255, 0, 0})
                       .Bytes({255, 0, 0, 128, 0, 0, 0, 255})
                       .bytes,
                   {red, kWhite, MakeColour(127, 127, 255), kBlack}});
  // The same with the alpha mask beside plain colours, as some programs write it.
  cases.push_back({"v5 without bit fields but with an alpha mask",
                   Long(124, 2, -2, 32, kRgb, {0, 0, 0, 0xFF000000})
                       .Bytes({0, 0, 255, 255, 0, 255, 0, 0})
                       .Bytes({255, 0, 0, 128, 0, 0, 0, 255})
                       .bytes,
                   {red, kWhite, MakeColour(127, 127, 255), kBlack}});
  // An alpha mask and no alpha ever written: opaque.
  cases.push_back({"v5 alpha mask, every alpha zero",
                   Long(124, 2, -2, 32, kBitFields, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000})
                       .Bytes({0, 0, 255, 0, 0, 255, 0, 0})
                       .Bytes({255, 0, 0, 0, 255, 255, 255, 0})
                       .bytes,
                   usual});
  // Four masks after an info header.
  cases.push_back({"alpha bit fields after an info header",
                   DibWriter()
                       .Header(40, 2, -2, 32, kAlphaBitFields)
                       .U32(0x00FF0000).U32(0x0000FF00).U32(0x000000FF).U32(0xFF000000)
                       .Bytes({0, 0, 255, 255, 0, 255, 0, 255})
                       .Bytes({255, 0, 0, 255, 255, 255, 255, 0})
                       .bytes,
                   {red, green, blue, kWhite}});
  // 16 bits 1-5-5-5 in a v4 header: the top bit is alpha.
  cases.push_back({"16-bit with a one-bit alpha, v4 header",
                   Long(108, 2, -2, 16, kBitFields, {0x7C00, 0x03E0, 0x001F, 0x8000})
                       .U16(0xFC00).U16(0x03E0)
                       .U16(0x801F).U16(0xFFFF)
                       .bytes,
                   {red, kWhite, blue, kWhite}});
  // A colour table before 24-bit pixels, as the header counts it.
  cases.push_back({"24-bit with a colour table",
                   DibWriter()
                       .Header(40, 2, 2, 24, kRgb, 2)
                       .Bytes({1, 2, 3, 0, 4, 5, 6, 0})
                       .Bytes({255, 0, 0, 255, 255, 255, 0, 0})
                       .Bytes({0, 0, 255, 0, 255, 0, 0, 0})
                       .bytes,
                   usual});
  // An OS/2 2.x header of 64 bytes, 1 bit with its two colours.
  {
    DibWriter os2;
    os2.Header(64, 2, 2, 1, kRgb).Pad(64);
    os2.Bytes({0, 0, 0, 0, 255, 255, 255, 0}).Bytes({0x40, 0, 0, 0}).Bytes({0x80, 0, 0, 0});
    cases.push_back({"OS/2 2.x header, 1 bit", os2.bytes, {kWhite, kBlack, kBlack, kWhite}});
  }
  // 8 bits with a colour table of four, as the header counts it.
  cases.push_back({"8-bit with a short colour table",
                   DibWriter()
                       .Header(40, 2, 2, 8, kRgb, 4)
                       .Bytes({0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0})
                       .Bytes({2, 3, 0, 0})
                       .Bytes({0, 1, 0, 0})
                       .bytes,
                   usual});
  // The old core header: 12 bytes, 3-byte colours.
  cases.push_back({"core header, 1 bit",
                   DibWriter()
                       .U32(12).U16(2).U16(2).U16(1).U16(1)
                       .Bytes({0, 0, 0, 255, 255, 255})
                       .Bytes({0x40, 0, 0, 0})
                       .Bytes({0x80, 0, 0, 0})
                       .bytes,
                   {kWhite, kBlack, kBlack, kWhite}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture picture;
    ASSERT_NO_THROW(picture = DecodePackedDib(c.dib));
    ASSERT_EQ(picture.Width(), 2);
    ASSERT_EQ(picture.Height(), 2);
    EXPECT_EQ(Pixels(picture), c.pixels);
  }
}

// Bytes that are no bitmap fail with the bitmap reader's message, and a header that
// claims more than there is allocates nothing for it.
TEST(PackedDib, ABitmapThatCannotBeReadFailsWithItsMessage) {
  const std::vector<std::uint8_t> fine = DibWriter().Header(40, 2, 2, 24, kRgb).Pad(40 + 16).bytes;
  std::vector<std::uint8_t> hugeTable = DibWriter().Header(40, 2, 2, 24, kRgb, 0x40000000u).Pad(56).bytes;
  std::vector<std::uint8_t> hugePicture = DibWriter().Header(40, 60000, 60000, 24, kRgb).Pad(56).bytes;
  std::vector<std::uint8_t> headerLies = fine;
  headerLies[0] = 200;
  const struct {
    const char* name;
    std::vector<std::uint8_t> dib;
  } cases[] = {
      {"empty", {}},
      {"header cut short", std::vector<std::uint8_t>(fine.begin(), fine.begin() + 20)},
      {"header longer than the data", headerLies},
      {"pixels cut short", std::vector<std::uint8_t>(fine.begin(), fine.end() - 5)},
      {"a colour table beyond the data", hugeTable},
      {"a picture beyond the data", hugePicture},
      {"a PNG file", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      DecodePackedDib(c.dib);
      ADD_FAILURE() << "read";
    } catch (const ImagingError& e) {
      EXPECT_STREQ(e.what(), kInvalidBitmap);
    }
  }
}
