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
#include "support/png_reference.h"
#include "support/png_reference_writer.h"
#include "support/test_pictures.h"

using namespace imaging;
using testsupport::PngFile;

namespace {

constexpr int kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6;

int Channels(int colourType) {
  switch (colourType) {
    case kRgb: return 3;
    case kGreyAlpha: return 2;
    case kRgba: return 4;
    default: return 1;
  }
}

// A sample of channel k at (x, y), spread over the whole range of the depth.
unsigned Sample(int x, int y, int k, int depth) {
  if (depth == 16) return static_cast<unsigned>(x * 2311 + y * 977 + k * 4099) % 65536u;
  return static_cast<unsigned>(x * 7 + y * 13 + k * 29) % (1u << depth);
}

// One case of the table: the file as libpng writes it, and the colour a viewer shows for
// each pixel over white, computed here from the samples.
struct Case {
  const char* name;
  int colourType, depth;
  bool transparency;  // tRNS for grey, RGB and palette files
};

PngFile Make(const Case& c, bool interlaced, int width, int height) {
  PngFile f;
  f.width = width;
  f.height = height;
  f.colourType = c.colourType;
  f.depth = c.depth;
  f.interlaced = interlaced;
  const int channels = Channels(c.colourType);
  const int entries = c.colourType == kPalette ? std::min(1 << c.depth, 200) : 0;
  for (int i = 0; i < entries; ++i)
    f.palette.push_back({static_cast<std::uint8_t>(i * 53), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 11)});
  if (c.transparency && c.colourType == kPalette)
    for (int i = 0; i < entries / 2 + 1; ++i) f.paletteAlpha.push_back(static_cast<std::uint8_t>(i * 97));
  if (c.transparency && c.colourType != kPalette) {
    f.hasKey = true;
    for (int k = 0; k < 3; ++k) f.key[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(Sample(1, 0, k, c.depth));
  }
  for (int y = 0; y < height; ++y) {
    std::vector<std::uint8_t> row((static_cast<std::size_t>(width) * channels * c.depth + 7) / 8);
    for (int x = 0; x < width; ++x)
      for (int k = 0; k < channels; ++k) {
        const unsigned v = c.colourType == kPalette ? static_cast<unsigned>(x + 3 * y) % static_cast<unsigned>(entries)
                                                    : Sample(x, y, k, c.depth);
        const std::size_t bit = (static_cast<std::size_t>(x) * channels + k) * c.depth;
        if (c.depth == 16) {
          row[bit / 8] = static_cast<std::uint8_t>(v >> 8);
          row[bit / 8 + 1] = static_cast<std::uint8_t>(v);
        } else {
          row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | v << (8 - c.depth - bit % 8));
        }
      }
    f.rows.push_back(std::move(row));
  }
  return f;
}

// Channel value v of maximum m under alpha a of maximum m, over white, at 8 bits.
unsigned Shown(double v, double a, double m) {
  const double laid = std::round(v * a / m + m * (m - a) / m);
  return static_cast<unsigned>(std::lround(laid * 255.0 / m));
}

Colour Expected(const PngFile& f, int x, int y) {
  const double m = (1 << f.depth) - 1;
  if (f.colourType == kPalette) {
    const auto i = static_cast<std::size_t>(x + 3 * y) % f.palette.size();
    const double a = i < f.paletteAlpha.size() ? f.paletteAlpha[i] : 255;
    const auto& e = f.palette[i];
    return MakeColour(Shown(e[0], a, 255), Shown(e[1], a, 255), Shown(e[2], a, 255));
  }
  unsigned s[4];
  for (int k = 0; k < 4; ++k) s[k] = Sample(x, y, k, f.depth);
  const bool grey = f.colourType == kGrey || f.colourType == kGreyAlpha;
  double a = m;
  if (f.colourType == kGreyAlpha) a = s[1];
  if (f.colourType == kRgba) a = s[3];
  if (f.hasKey && (grey ? s[0] == f.key[0] : s[0] == f.key[0] && s[1] == f.key[1] && s[2] == f.key[2])) a = 0;
  if (grey) return MakeColour(Shown(s[0], a, m), Shown(s[0], a, m), Shown(s[0], a, m));
  return MakeColour(Shown(s[0], a, m), Shown(s[1], a, m), Shown(s[2], a, m));
}

const Case kCases[] = {
    {"grey 1", kGrey, 1, false},        {"grey 2", kGrey, 2, false},         {"grey 4", kGrey, 4, false},
    {"grey 8", kGrey, 8, false},        {"grey 16", kGrey, 16, false},       {"grey 8 keyed", kGrey, 8, true},
    {"grey 2 keyed", kGrey, 2, true},   {"grey alpha 8", kGreyAlpha, 8, false}, {"grey alpha 16", kGreyAlpha, 16, false},
    {"palette 1", kPalette, 1, false},  {"palette 2", kPalette, 2, false},   {"palette 4", kPalette, 4, false},
    {"palette 8", kPalette, 8, false},  {"palette 8 tRNS", kPalette, 8, true}, {"palette 4 tRNS", kPalette, 4, true},
    {"RGB 8", kRgb, 8, false},          {"RGB 16", kRgb, 16, false},         {"RGB 8 keyed", kRgb, 8, true},
    {"RGB 16 keyed", kRgb, 16, true},   {"RGBA 8", kRgba, 8, false},         {"RGBA 16", kRgba, 16, false},
};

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
std::vector<std::uint8_t> FileWithData(const Case& c, int width, int height, const std::vector<std::uint8_t>& raw,
                                       int entries = 0) {
  PngFile f = Make(c, false, width, height);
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
  for (const Case& c : kCases)
    for (const bool interlaced : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (interlaced ? ", interlaced" : ""));
      // 13 by 11: every pass of the interlacing is there, and rows end inside a byte.
      const PngFile f = Make(c, interlaced, 13, 11);
      const Picture p = DecodePng(testsupport::WritePngReference(f));
      ASSERT_EQ(p.Width(), 13);
      ASSERT_EQ(p.Height(), 11);
      EXPECT_EQ(p.Format(), PixelFormat::Bit24);
      int wrong = 0;
      for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x)
          if (p.GetPixel(x, y) != Expected(f, x, y) && ++wrong <= 3)
            ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << p.GetPixel(x, y) << " not " << Expected(f, x, y);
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
          worst = std::max(worst, std::abs(static_cast<int>(channel[k]) - static_cast<int>(Shown(r[k], r[3], 255))));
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
  const std::vector<std::uint8_t> good = testsupport::WritePngReference(Make(kCases[15], false, 40, 30));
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
