// Reads a PNG reference rendering into RGBA rows (test-only, through libpng).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // 4 bytes per pixel, top row first
};

bool ReadPng(const std::string& path, RgbaImage& out);

}  // namespace testsupport
