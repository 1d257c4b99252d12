// The public BMP test suite and fuzzing seeds: good files read to their reference
// renderings, questionable ones as decided below, bad ones within bounds or refused.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "imaging/imaging_error.h"
#include "imaging/jpeg.h"
#include "support/png_reference.h"
#include "support/test_pictures.h"

using namespace imaging;
namespace fs = std::filesystem;

namespace {

const std::string kSuite = std::string(KELVORA_CORPUS) + "/bmpsuite/";

std::map<std::string, std::vector<std::string>> ReferenceMap() {
  std::map<std::string, std::vector<std::string>> refs;
  std::ifstream in(kSuite + "REFERENCE-MAP.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string file, ref;
    words >> file;
    while (words >> ref && ref[0] != '(') refs[file].push_back(ref);
  }
  return refs;
}

// Largest difference of any colour channel against the reference; -1 for a size mismatch.
int MaxDifference(const Picture& p, const std::string& png, bool swapRedGreen = false) {
  testsupport::RgbaImage ref;
  if (!testsupport::ReadPng(kSuite + "reference-png/" + png, ref)) return -2;
  if (ref.width != p.Width() || ref.height != p.Height()) return -1;
  int worst = 0;
  for (int y = 0; y < p.Height(); ++y) {
    for (int x = 0; x < p.Width(); ++x) {
      Colour c = p.GetPixel(x, y);
      if (swapRedGreen) c = MakeColour(GreenOf(c), RedOf(c), BlueOf(c));
      const std::uint8_t* r = &ref.rgba[4 * (static_cast<std::size_t>(y) * ref.width + x)];
      // Where the reference is transparent its colour carries no meaning.
      if (r[3] == 0) continue;
      worst = std::max({worst, std::abs(int(RedOf(c)) - r[0]), std::abs(int(GreenOf(c)) - r[1]),
                        std::abs(int(BlueOf(c)) - r[2])});
    }
  }
  return worst;
}

Picture Decode(const std::string& relative) { return DecodeBmp(ReadFileBytes(kSuite + relative)); }

}  // namespace

// Every file every reader should read: exact, but 5- and 6-bit channels, which we scale
// to 8 bits with rounding, may differ by one from renderings that replicate bits.
TEST(BmpCorpus, GoodFilesReadToTheirReferences) {
  const auto refs = ReferenceMap();
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(kSuite + "g")) {
    const std::string name = "g/" + entry.path().filename().string();
    SCOPED_TRACE(name);
    ASSERT_TRUE(refs.count(name)) << "no reference listed";
    const Picture p = Decode(name);
    const int allowed = name.find("rgb16") != std::string::npos ? 1 : 0;
    // The first rendering at the file's own pixel size (others show non-square pixels).
    int diff = -1;
    for (const std::string& ref : refs.at(name))
      if ((diff = MaxDifference(p, ref)) != -1) break;
    EXPECT_GE(diff, 0);
    EXPECT_LE(diff, allowed);
    ++checked;
  }
  EXPECT_EQ(checked, 27);
}

// Our decision on each questionable file: read, to the reference given (index into the
// file's list of renderings), or refused as not valid.
TEST(BmpCorpus, QuestionableFilesAsDecided) {
  struct Decision {
    const char* file;
    int reference;  // -1: refused
    int tolerance;
    bool swapRedGreen = false;
  };
  const Decision decisions[] = {
      {"pal1p1.bmp", 0, 0},          // a one-entry palette: the missing entry shows black
      {"pal2.bmp", 0, 0},            // 2 bits per pixel, as Windows CE wrote them
      {"pal2color.bmp", 0, 0},
      {"pal4rletrns.bmp", 1, 0},     // pixels the runs skip keep palette entry 0
      {"pal4rlecut.bmp", 1, 0},      // data cut short: what is missing keeps entry 0
      {"pal8rletrns.bmp", 1, 0},
      {"pal8rlecut.bmp", 1, 0},
      {"pal8offs.bmp", 0, 0},        // pixel data placed after a gap: the offset is obeyed
      {"pal8oversizepal.bmp", 0, 0}, // more palette entries than 8 bits can index: extra ignored
      {"pal8os2-sz.bmp", 0, 0},
      {"pal8os2-hs.bmp", 0, 0},
      {"pal8os2sp.bmp", 0, 0},
      {"pal8os2v2.bmp", 0, 0},       // OS/2 2.x headers read as far as they go
      {"pal8os2v2-16.bmp", 0, 0},
      {"pal8os2v2-sz.bmp", 0, 0},
      {"pal8os2v2-40sz.bmp", 0, 0},
      {"rgb24rle24.bmp", -1, 0},     // OS/2 RLE24: not a Windows picture
      {"pal1huffmsb.bmp", -1, 0},    // OS/2 Huffman: not a Windows picture
      {"rgb16faketrns.bmp", 0, 1},   // the unused bit is not alpha
      {"rgb16-231.bmp", 0, 0},       // unusual masks are honoured
      {"rgb16-3103.bmp", 0, 0},
      {"rgba16-4444.bmp", 0, 0},     // alpha is kept, not shown
      {"rgba16-5551.bmp", 0, 1},
      {"rgba16-1924.bmp", 0, 0},
      {"rgb24largepal.bmp", 0, 0},   // a palette in a 24-bit file is ignored
      {"rgb24prof.bmp", 0, 0},       // colour profiles are ignored
      {"rgb24prof2.bmp", 0, 0, true},  // its profile swaps red and green; profiles are not applied
      {"rgb24lprof.bmp", 0, 0},
      {"rgb24jpeg.bmp", -1, 0},      // JPEG or PNG data inside a BMP: refused
      {"rgb24png.bmp", -1, 0},
      {"rgb32h52.bmp", 0, 0},
      {"rgb32-xbgr.bmp", 0, 0},
      {"rgb32fakealpha.bmp", 0, 0},  // the fourth byte of a plain 32-bit file is not alpha
      {"rgb32-111110.bmp", 0, 1},
      {"rgb32-7187.bmp", 0, 0},
      {"rgba32-1.bmp", 0, 0},
      {"rgba32-2.bmp", 0, 0},
      {"rgba32-1010102.bmp", 0, 0},
      {"rgba32-81284.bmp", 0, 0},
      {"rgba32-61754.bmp", 0, 0},
      {"rgba32abf.bmp", 0, 0},       // alpha bit fields compression
      {"rgba32h56.bmp", 0, 0},
      {"rgba64.bmp", -1, 0},         // 64 bits per pixel: not a Windows picture format we show
  };
  const auto refs = ReferenceMap();
  std::size_t decided = 0;
  for (const Decision& d : decisions) {
    const std::string name = std::string("q/") + d.file;
    SCOPED_TRACE(name);
    ++decided;
    if (d.reference < 0) {
      try {
        Decode(name);
        ADD_FAILURE() << "read, but decided refused";
      } catch (const ImagingError& e) {
        EXPECT_STREQ(e.what(), kInvalidBitmap);
      }
      continue;
    }
    const Picture p = Decode(name);
    const int diff = MaxDifference(p, refs.at(name).at(static_cast<std::size_t>(d.reference)), d.swapRedGreen);
    EXPECT_GE(diff, 0);
    EXPECT_LE(diff, d.tolerance);
  }
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(kSuite + "q")) ++files;
  EXPECT_EQ(decided, files) << "every questionable file needs a decision";
}

// Bad files and fuzzing seeds: each reads within bounds (the sanitizers watch) to the
// same pixels every time, or fails with the program's own message.
TEST(BmpCorpus, BadAndFuzzedFilesReadWithinBoundsOrFailCleanly) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(kSuite + "b")) files.push_back(e.path());
  for (const auto& e : fs::recursive_directory_iterator(std::string(KELVORA_CORPUS) + "/fuzz-seeds"))
    if (e.is_regular_file() && e.path().filename() != "MANIFEST.txt") files.push_back(e.path());
  ASSERT_GT(files.size(), 100u);
  int read = 0, refused = 0;
  for (const fs::path& path : files) {
    SCOPED_TRACE(path.string());
    const auto bytes = ReadFileBytes(path.string());
    const bool bmp = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    auto decode = [&] { return bmp ? DecodeBmp(bytes) : DecodeJpeg(bytes); };
    try {
      const Picture first = decode();
      const Picture second = decode();
      EXPECT_EQ(first.Pixels(), second.Pixels());
      ++read;
    } catch (const ImagingError& e) {
      const std::string m = e.what();
      EXPECT_TRUE(m == kInvalidBitmap || m.rfind("JPEG error #", 0) == 0) << m;
      ++refused;
    }
  }
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

// Reading a file in parts gives what decoding the whole file gives: the same picture or
// the same refusal. Large files (past the first 64 KB) take the part-by-part path.
TEST(BmpCorpus, FileReadInPartsMatchesTheWholeFileDecoded) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "kelvora-bmp-parts";
  fs::create_directories(dir);
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(KELVORA_CORPUS))
    if (entry.is_regular_file() && entry.path().string().find("bmp") != std::string::npos) files.push_back(entry.path());
  // Large ones of each kind, whole, cut short, and top-down.
  for (const PixelFormat f : {PixelFormat::Device, PixelFormat::Bit24, PixelFormat::Bit8, PixelFormat::Bit1}) {
    std::vector<std::uint8_t> bytes = EncodeBmp(testsupport::MakePicture(517, 403, f, testsupport::Noise));
    const std::string name = std::to_string(static_cast<int>(f));
    WriteFileBytes((dir / ("whole" + name + ".bmp")).string(), bytes);
    WriteFileBytes((dir / ("cut" + name + ".bmp")).string(), std::span(bytes).first(bytes.size() - 700));
    const std::int32_t up = -403;
    std::memcpy(bytes.data() + 22, &up, 4);
    WriteFileBytes((dir / ("topdown" + name + ".bmp")).string(), bytes);
  }
  for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
  for (const fs::path& file : files) {
    std::string wholeError, partsError;
    Picture whole, parts;
    try {
      whole = DecodeBmp(ReadFileBytes(file.string()));
    } catch (const ImagingError& e) {
      wholeError = e.what();
    }
    try {
      parts = ReadBmpFile(file.string());
    } catch (const ImagingError& e) {
      partsError = e.what();
    }
    EXPECT_EQ(partsError, wholeError) << file;
    if (!wholeError.empty()) continue;
    EXPECT_EQ(parts.GetLayout(), whole.GetLayout()) << file;
    EXPECT_EQ(parts.Format(), whole.Format()) << file;
    EXPECT_EQ(parts.Pixels(), whole.Pixels()) << file;
  }
  fs::remove_all(dir);
}
