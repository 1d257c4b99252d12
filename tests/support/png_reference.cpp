/*
 * Reads a PNG through libpng's simplified API into 8-bit RGBA that is not premultiplied. Files
 * libpng reports as linear take a longer way through 16-bit samples. On failure the result is
 * false, and the size in the output may already have changed.
 */
#include "png_reference.h"

#include <png.h>

#include <algorithm>

namespace testsupport {

bool ReadPng(const std::string& path, RgbaImage& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  const std::size_t pixels = static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height);
  if ((image.format & PNG_FORMAT_FLAG_LINEAR) == 0) {
    image.format = PNG_FORMAT_RGBA;
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
  }
  // 16-bit renderings: read the samples as stored (no gamma step), then round to 8 bits.
  image.format = PNG_FORMAT_LINEAR_RGB_ALPHA;
  std::vector<std::uint16_t> wide(4 * pixels);
  if (!png_image_finish_read(&image, nullptr, wide.data(), 0, nullptr)) return false;
  // The linear form comes premultiplied by alpha: undo that first.
  out.rgba.resize(wide.size());
  for (std::size_t i = 0; i < wide.size(); i += 4) {
    const std::uint32_t a = wide[i + 3];
    for (std::size_t k = 0; k < 4; ++k) {
      std::uint32_t v = wide[i + k];
      // Alpha 0 would divide by zero and 65535 changes nothing. The largest product, 65535 * 65535
      // plus half of alpha, still fits 32 bits. For example v = 16384 under a = 32768 becomes
      // 32768, stored as 128.
      if (k < 3 && a != 0 && a != 65535) v = std::min<std::uint32_t>(65535u, (v * 65535u + a / 2) / a);
      out.rgba[i + k] = static_cast<std::uint8_t>((v * 255u + 32767u) / 65535u);
    }
  }
  return true;
}

}  // namespace testsupport
