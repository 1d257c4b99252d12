// Writes the PNG files of every colour type and depth the unit tests read (libpng's, one
// interlaced and one not of each) into the folder named on the command line.
#include <cstdio>
#include <string>

#include "imaging/file_bytes.h"
#include "support/png_cases.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_png_fixtures <folder>\n");
    return 2;
  }
  for (const testsupport::PngCase& c : testsupport::PngCases())
    for (const bool interlaced : {false, true}) {
      std::string name = c.name;
      for (char& ch : name)
        if (ch == ' ') ch = '-';
      imaging::WriteFileBytes(std::string(argv[1]) + "/" + name + (interlaced ? "-interlaced" : "") + ".png",
                              testsupport::WritePngReference(testsupport::MakePngFile(c, interlaced, 13, 11)));
    }
  return 0;
}
