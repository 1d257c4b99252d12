#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <zlib.h>

#include "imaging/file_bytes.h"
#include "imaging/imaging_error.h"
#include "imaging/palette.h"
#include "imaging/png.h"
#include "support/png_cases.h"
#include "support/png_reference.h"
#include "support/png_reference_writer.h"
#include "support/test_pictures.h"

using namespace imaging;
using namespace testsupport;

namespace {

std::string Why(const std::vector<std::uint8_t>& file) {
  try {
    DecodePng(file);
  } catch (const ImagingError& e) {
    return e.what();
  }
  return "(read)";
}

void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

std::uint32_t U32(const std::vector<std::uint8_t>& in, std::size_t at) {
  return std::uint32_t{in[at]} << 24 | std::uint32_t{in[at + 1]} << 16 | std::uint32_t{in[at + 2]} << 8 | in[at + 3];
}

// The chunks of a file: where each begins (its length field) and its type.
std::vector<std::pair<std::size_t, std::string>> Chunks(const std::vector<std::uint8_t>& file) {
  std::vector<std::pair<std::size_t, std::string>> out;
  for (std::size_t at = 8; at + 12 <= file.size(); at += 12 + U32(file, at))
    out.emplace_back(at, std::string(file.begin() + static_cast<std::ptrdiff_t>(at + 4), file.begin() + static_cast<std::ptrdiff_t>(at + 8)));
  return out;
}

// A chunk's CRC made right again after its data were changed.
void Reseal(std::vector<std::uint8_t>& file, std::size_t at) {
  const std::uint32_t length = U32(file, at);
  PutU32(file, at + 8 + length, static_cast<std::uint32_t>(crc32(0, file.data() + at + 4, length + 4)));
}

// A small file of the case whose IDAT holds the given raw rows (filter bytes included);
// a palette keeps `entries` entries.
std::vector<std::uint8_t> FileWithData(const PngCase& c, int width, int height, const std::vector<std::uint8_t>& raw,
                                       int entries = 0) {
  PngFile f = MakePngFile(c, false, width, height);
  if (entries > 0) f.palette.resize(static_cast<std::size_t>(entries));
  for (auto& r : f.rows) std::fill(r.begin(), r.end(), 0);
  std::vector<std::uint8_t> file = testsupport::WritePngReference(f);
  // The reference's own IDAT replaced by one holding `raw`.
  uLongf size = compressBound(raw.size());
  std::vector<std::uint8_t> packed(size);
  compress2(packed.data(), &size, raw.data(), raw.size(), 9);
  packed.resize(size);
  for (const auto& [at, type] : Chunks(file)) {
    if (type != "IDAT") continue;
    std::vector<std::uint8_t> out(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(at));
    out.resize(out.size() + 12 + packed.size());
    PutU32(out, at, static_cast<std::uint32_t>(packed.size()));
    std::copy_n("IDAT", 4, out.begin() + static_cast<std::ptrdiff_t>(at + 4));
    std::copy(packed.begin(), packed.end(), out.begin() + static_cast<std::ptrdiff_t>(at + 8));
    Reseal(out, at);
    const std::size_t end = at + 12 + U32(file, at);
    out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(end), file.end());
    return out;
  }
  return file;
}

}  // namespace

// Every colour type and depth, interlaced and not, from libpng: each pixel as a viewer
// shows it over white, 16-bit samples rounded to 8.
TEST(Png, EveryColourTypeAndDepthReadsAsAViewerShowsIt) {
  for (const PngCase& c : PngCases())
    for (const bool interlaced : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (interlaced ? ", interlaced" : ""));
      // 13 by 11: every pass of the interlacing is there, and rows end inside a byte.
      const PngFile f = MakePngFile(c, interlaced, 13, 11);
      const Picture p = DecodePng(testsupport::WritePngReference(f));
      ASSERT_EQ(p.Width(), 13);
      ASSERT_EQ(p.Height(), 11);
      EXPECT_EQ(p.Format(), PixelFormat::Bit24);
      int wrong = 0;
      for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x)
          if (p.GetPixel(x, y) != ShownPixel(f, x, y) && ++wrong <= 3)
            ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << p.GetPixel(x, y) << " not " << ShownPixel(f, x, y);
    }
}

// Real files from another project's conversions (the BMP suite's reference renderings):
// each reads as libpng reads it, laid over white.
TEST(Png, TheCorpusReferenceFilesReadAsLibpngReadsThem) {
  const std::filesystem::path folder = std::string(KELVORA_CORPUS) + "/bmpsuite/reference-png";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".png") continue;
    SCOPED_TRACE(entry.path().filename().string());
    testsupport::RgbaImage reference;
    ASSERT_TRUE(testsupport::ReadPng(entry.path().string(), reference));
    const Picture p = DecodePng(ReadFileBytes(entry.path().string()));
    ASSERT_EQ(p.Width(), reference.width);
    ASSERT_EQ(p.Height(), reference.height);
    int worst = 0;
    for (int y = 0; y < p.Height(); ++y)
      for (int x = 0; x < p.Width(); ++x) {
        const std::uint8_t* r = &reference.rgba[4 * (static_cast<std::size_t>(y) * reference.width + x)];
        const Colour c = p.GetPixel(x, y);
        const unsigned channel[3] = {RedOf(c), GreenOf(c), BlueOf(c)};
        for (int k = 0; k < 3; ++k)
          worst = std::max(worst, std::abs(static_cast<int>(channel[k]) - static_cast<int>(ShownOverWhite(r[k], r[3], 255))));
      }
    // libpng's simplified reader rounds 16-bit files its own way: one step either side.
    EXPECT_LE(worst, 1);
    ++files;
  }
  EXPECT_GE(files, 40);
}

// What the writer writes reads back to the picture's exact colours, through libpng and
// through the program's own reader, for every pixel format; and its shape is the one
// that keeps the picture smallest: palettes as palettes at their depth, colour as RGB.
TEST(Png, EveryPixelFormatRoundTripsExactly) {
  struct Row {
    const char* name;
    Picture picture;
    int colourType, depth;
  };
  const auto pattern = [](int x, int y) { return MakeColour(x * 7, 255 - y * 20, (x * y) % 256); };
  Picture rgb565(37, 9, Layout16Rgb565());
  Picture custom4(37, 9, LayoutIndexed(4, Palette{{kBlack, MakeColour(200, 10, 10), MakeColour(10, 200, 10), kWhite}}));
  const Row rows[] = {
      {"device", testsupport::MakePicture(37, 9, PixelFormat::Device, pattern), kRgb, 8},
      {"24 bits", testsupport::MakePicture(37, 9, PixelFormat::Bit24, pattern), kRgb, 8},
      {"1 bit", testsupport::MakePicture(37, 9, PixelFormat::Bit1, pattern), kPalette, 1},
      {"8 bits halftone", testsupport::MakePicture(37, 9, PixelFormat::Bit8, pattern), kPalette, 8},
      {"16 bits 5-6-5", rgb565, kRgb, 8},
      {"4 bits as opened", custom4, kPalette, 4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Picture source = r.picture;
    for (int y = 0; y < source.Height(); ++y)
      for (int x = 0; x < source.Width(); ++x)
        source.SetPixel(x, y, pattern(x, y));
    const std::vector<std::uint8_t> file = EncodePng(source);
    ASSERT_GT(file.size(), 33u);
    EXPECT_EQ(file[24], r.depth);
    EXPECT_EQ(file[25], r.colourType);
    const Picture back = DecodePng(file);
    const std::string path = ::testing::TempDir() + "round-trip.png";
    WriteFileBytes(path, file);
    testsupport::RgbaImage reference;
    ASSERT_TRUE(testsupport::ReadPng(path, reference));
    int wrong = 0;
    for (int y = 0; y < source.Height(); ++y)
      for (int x = 0; x < source.Width(); ++x) {
        const Colour want = source.GetPixel(x, y);
        const std::uint8_t* ref = &reference.rgba[4 * (static_cast<std::size_t>(y) * reference.width + x)];
        if ((back.GetPixel(x, y) != want || MakeColour(ref[0], ref[1], ref[2]) != want || ref[3] != 255) && ++wrong <= 3)
          ADD_FAILURE() << "pixel " << x << "," << y;
      }
  }
  EXPECT_TRUE(EncodePng(Picture()).empty()) << "no pixels, no bytes";
}

// A screen's worth of flat colour and text-like rows: far smaller than the pixels, and a
// row like the one above costs next to nothing.
TEST(Png, AFlatScreenCompressesFarBelowItsPixels) {
  Picture screen(640, 480, Layout32());
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) screen.SetPixel(x, y, (y / 12) % 2 && (x / 5) % 3 == 0 ? kBlack : MakeColour(250, 250, 250));
  const std::vector<std::uint8_t> file = EncodePng(screen);
  EXPECT_LT(file.size(), 640u * 480u * 3u / 100u);
  const Picture back = DecodePng(file);
  EXPECT_EQ(back.GetPixel(0, 12), kBlack);
  EXPECT_EQ(back.GetPixel(5, 12), MakeColour(250, 250, 250));
}

// Damaged and hostile files fail with the reader's message, and quickly: nothing is
// allocated for a size the file cannot hold.
TEST(Png, MalformedFilesFailWithAClearMessage) {
  const std::vector<std::uint8_t> good = WritePngReference(MakePngFile(PngCases()[15], false, 40, 30));
  ASSERT_NO_THROW(DecodePng(good));
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> bad;
  // Cut short inside each chunk, and just after the signature.
  for (const auto& [at, type] : Chunks(good))
    if (type != "IEND") bad.emplace_back("cut in " + type, std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(at + 10)));
  bad.emplace_back("signature only", std::vector<std::uint8_t>(good.begin(), good.begin() + 8));
  bad.emplace_back("not a PNG", std::vector<std::uint8_t>{'B', 'M', 0, 0});
  bad.emplace_back("empty", std::vector<std::uint8_t>{});
  {
    std::vector<std::uint8_t> f = good;
    f[Chunks(f)[1].first + 9] ^= 0x40;  // a byte of the first IDAT
    bad.emplace_back("bad CRC", f);
  }
  {
    std::vector<std::uint8_t> f = good;  // 65536 by 65536 in a file of a few kilobytes
    PutU32(f, 16, 65536);
    PutU32(f, 20, 65536);
    Reseal(f, 8);
    bad.emplace_back("huge IHDR", f);
    PutU32(f, 16, 1u << 20);
    Reseal(f, 8);
    bad.emplace_back("side beyond any reader's", f);
  }
  {
    std::vector<std::uint8_t> f;  // no IDAT at all
    for (const auto& [at, type] : Chunks(good))
      if (type != "IDAT") f.insert(f.end(), good.begin() + static_cast<std::ptrdiff_t>(at), good.begin() + static_cast<std::ptrdiff_t>(at + 12 + U32(good, at)));
    f.insert(f.begin(), good.begin(), good.begin() + 8);
    bad.emplace_back("missing IDAT", f);
  }
  for (const auto& [name, file] : bad) {
    SCOPED_TRACE(name);
    const std::string why = Why(file);
    EXPECT_EQ(why.rfind("PNG image is not valid: ", 0), 0u) << why;
  }
}

// Damaged files that still read, as viewers show them.
TEST(Png, DamageThatViewersShowReadsTheSameWay) {
  // Index 9 of a palette of 4 entries: black, as the common decoders show it.
  std::vector<std::uint8_t> raw(4 * 5, 0);
  raw[1 + 2] = 9;
  const Picture beyond = DecodePng(FileWithData({"", kPalette, 8, false}, 4, 4, raw, 4));
  EXPECT_EQ(beyond.GetPixel(2, 0), kBlack);
  // 4 by 4 pixels and 64 MB of inflated data behind them, in a palette file and in the
  // usual 8-bit RGB: the rows are read, and the rest is never inflated.
  const std::vector<std::uint8_t> flood(std::size_t{64} << 20, 0);
  EXPECT_EQ(DecodePng(FileWithData({"", kPalette, 8, false}, 4, 4, flood, 4)).GetPixel(3, 3), MakeColour(0, 255, 0));
  EXPECT_EQ(DecodePng(FileWithData({"", kRgb, 8, false}, 4, 4, flood)).GetPixel(3, 3), kBlack);
}
