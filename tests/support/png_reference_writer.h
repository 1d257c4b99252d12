// Writes PNG files of any colour type, depth and interlacing through libpng, to test the
// program's reader against files it did not write (test-only).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace testsupport {

struct PngFile {
  int width = 0, height = 0;
  int colourType = 0;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
  int depth = 8;
  bool interlaced = false;
  // The rows as the format stores them before filtering: samples packed high bits first,
  // 16-bit samples big-endian.
  std::vector<std::vector<std::uint8_t>> rows;
  std::vector<std::array<std::uint8_t, 3>> palette;
  std::vector<std::uint8_t> paletteAlpha;  // tRNS of a palette file
  bool hasKey = false;                     // tRNS of a grey or RGB file
  std::array<std::uint16_t, 3> key{};      // grey in [0]; red, green, blue otherwise
};

std::vector<std::uint8_t> WritePngReference(const PngFile& file);

}  // namespace testsupport
