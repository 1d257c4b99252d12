// kvimg: reads a BMP, JPEG or PNG, applies one effect or transform, writes BMP, JPEG, PNG
// or binary PPM (by the output's extension) and prints the result's size and format.
//   kvimg <input> <operation> <output>
// operations: none bw 256 negative grey mirror flip left right rotate:<degrees>
#include <algorithm>
#include <cstdio>
#include <string>

#include "imaging/bmp.h"
#include "imaging/colour_effects.h"
#include "imaging/file_bytes.h"
#include "imaging/imaging_error.h"
#include "imaging/jpeg.h"
#include "imaging/png.h"
#include "imaging/row_codec.h"
#include "imaging/transforms.h"

namespace {

using namespace imaging;

// Only s is lowered, so tail must be given in lower case: "A.BMP" matches ".bmp". The length test
// comes first because the subtraction below would wrap for a shorter s.
bool EndsWith(const std::string& s, const std::string& tail) {
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i]) return false;
  return true;
}

// Any extension other than .bmp and .png goes to the JPEG decoder.
Picture Read(const std::string& path) {
  if (EndsWith(path, ".bmp")) return ReadBmpFile(path);
  if (EndsWith(path, ".png")) return DecodePng(ReadFileBytes(path));
  return DecodeJpeg(ReadFileBytes(path));
}

// Binary PPM, row by row into the file.
void WritePpm(const std::string& path, const Picture& p) {
  WriteFileInPieces(path, [&p](const PutBytes& put) {
    const std::string head = "P6\n" + std::to_string(p.Width()) + " " + std::to_string(p.Height()) + "\n255\n";
    put(std::span(reinterpret_cast<const std::uint8_t*>(head.data()), head.size()));
    // Both buffers are sized once and reused for each row. DecodeRow turns any layout into
    // colours, so the writer needs no case for each format.
    std::vector<Colour> line(static_cast<std::size_t>(p.Width()));
    std::vector<std::uint8_t> rgb(3 * line.size());
    for (int y = 0; y < p.Height(); ++y) {
      DecodeRow(p.GetLayout(), p.Row(y), 0, p.Width(), line.data());
      std::uint8_t* to = rgb.data();
      for (const Colour c : line) {
        *to++ = static_cast<std::uint8_t>(RedOf(c));
        *to++ = static_cast<std::uint8_t>(GreenOf(c));
        *to++ = static_cast<std::uint8_t>(BlueOf(c));
      }
      put(rgb);
    }
  });
}

// An extension not listed here gets JPEG data, whatever the name says.
void Write(const std::string& path, const Picture& p) {
  if (EndsWith(path, ".bmp")) WriteBmpFile(path, p);
  else if (EndsWith(path, ".ppm")) WritePpm(path, p);
  else if (EndsWith(path, ".png")) WriteFileBytes(path, EncodePng(p));
  else WriteFileBytes(path, EncodeJpeg(p));
}

// Works in place. False means the name is unknown and p is untouched. For "rotate:-15" the match
// must be at the start, and the text after those 7 characters, "-15", is the angle.
bool Apply(const std::string& op, Picture& p) {
  if (op == "none") return true;
  if (op == "bw") ReduceColours(p, PixelFormat::Bit1);
  else if (op == "256") ReduceColours(p, PixelFormat::Bit8);
  else if (op == "negative") Negativo(p, p);
  else if (op == "grey") GreyScale(p, p.Width(), p.Height());
  else if (op == "mirror") EspejoHorizontal(p, p);
  else if (op == "flip") EspejoVertical(p, p);
  else if (op == "left") Rotar90Izquierda(p, p);
  else if (op == "right") Rotar90Derecha(p, p);
  else if (op.rfind("rotate:", 0) == 0) RotarGrados(p, p, std::stod(op.substr(7)));
  else return false;
  return true;
}

const char* FormatName(PixelFormat f) {
  switch (f) {
    case PixelFormat::Device: return "device";
    case PixelFormat::Bit1: return "1-bit";
    case PixelFormat::Bit8: return "8-bit";
    case PixelFormat::Bit24: return "24-bit";
    case PixelFormat::Custom: return "custom";
  }
  // Reached only by a value outside the listed names.
  return "?";
}

}  // namespace

// Exit codes: 0 when the output is written, 1 for an ImagingError from reading, changing or
// writing, 2 for a wrong argument count or an unknown operation.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kvimg <input.bmp|.jpg|.png> <none|bw|256|negative|grey|mirror|flip|left|right|rotate:N> <output.bmp|.jpg|.png|.ppm>\n");
    return 2;
  }
  try {
    Picture p = Read(argv[1]);
    // The operation is settled before Write runs, so an unknown name leaves an existing output
    // file as it was.
    if (!Apply(argv[2], p)) {
      std::fprintf(stderr, "kvimg: unknown operation %s\n", argv[2]);
      return 2;
    }
    Write(argv[3], p);
    // Describes the picture in memory, not the file: a 24-bit 3 by 2 input turned left prints "2x3
    // device", whichever extension was asked for.
    std::printf("%dx%d %s\n", p.Width(), p.Height(), FormatName(p.Format()));
  } catch (const ImagingError& e) {
    std::fprintf(stderr, "kvimg: %s\n", e.what());
    return 1;
  }
  return 0;
}
