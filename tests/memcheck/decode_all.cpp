// Reads every picture file named on the command line, with the BMP reader when it
// begins with "BM", the PNG reader when it begins with PNG's signature and with the JPEG
// reader otherwise, and writes its pixel bytes to
// standard output, to be run under valgrind's
// memcheck: a byte the readers leave unwritten is then reported where it is written
// out. Prints nothing else; a refused file is skipped.
#include <cstdio>
#include <string>
#include <vector>

#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "imaging/imaging_error.h"
#include "imaging/jpeg.h"
#include "imaging/png.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string path = argv[i];
    try {
      const std::vector<std::uint8_t> bytes = imaging::ReadFileBytes(path);
      const bool bmp = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
      const bool png = bytes.size() >= 4 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
      const imaging::Picture p = bmp   ? imaging::ReadBmpFile(path)
                                 : png ? imaging::DecodePng(bytes)
                                       : imaging::DecodeJpeg(bytes);
      for (int y = 0; y < p.Height(); ++y) std::fwrite(p.Row(y), 1, p.Stride(), stdout);
    } catch (const imaging::ImagingError&) {
    }
  }
  return 0;
}
