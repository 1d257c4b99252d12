// Reads every picture file named on the command line, with the BMP reader when it
// begins with "BM" (and with the clipboard's bitmap reader without its file header), the
// PNG reader when it begins with PNG's signature and with the JPEG reader otherwise, and
// writes its pixel bytes to
// standard output, to be run under valgrind's
// memcheck: a byte the readers leave unwritten is then reported where it is written
// out. Prints nothing else; a refused file is skipped.
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "imaging/imaging_error.h"
#include "imaging/jpeg.h"
#include "imaging/packed_dib.h"
#include "imaging/png.h"

namespace {

void WriteRows(const imaging::Picture& p) {
  for (int y = 0; y < p.Height(); ++y) std::fwrite(p.Row(y), 1, p.Stride(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string path = argv[i];
    std::vector<std::uint8_t> bytes;
    try {
      bytes = imaging::ReadFileBytes(path);
    } catch (const imaging::ImagingError&) {
      continue;
    }
    const bool bmp = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    const bool png = bytes.size() >= 4 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
    try {
      WriteRows(bmp ? imaging::ReadBmpFile(path) : png ? imaging::DecodePng(bytes) : imaging::DecodeJpeg(bytes));
    } catch (const imaging::ImagingError&) {
    }
    try {
      if (bmp && bytes.size() > 14) WriteRows(imaging::DecodePackedDib(std::span(bytes).subspan(14)));
    } catch (const imaging::ImagingError&) {
    }
  }
  return 0;
}
