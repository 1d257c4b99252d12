/*
 * Encodes a PngFile in memory: libpng hands its output piece by piece to Append, which adds it to
 * the vector returned at the end. The header, palette and transparency must be set before
 * png_write_info writes them, and the rows follow.
 */
#include "png_reference_writer.h"

#include <png.h>

#include <stdexcept>

namespace testsupport {

namespace {

void Append(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

}  // namespace

std::vector<std::uint8_t> WritePngReference(const PngFile& file) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) throw std::runtime_error("libpng: no memory");
  // libpng reports an error by jumping back here, where it becomes an exception once its
  // structures are freed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng refused the fixture");
  }
  png_set_write_fn(png, &out, Append, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(file.width), static_cast<png_uint_32>(file.height), file.depth,
               file.colourType, file.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  for (const auto& c : file.palette) palette.push_back({c[0], c[1], c[2]});
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  // The first field is a palette index, unused here. key[0] fills both red and grey, and libpng
  // takes the fields that suit the colour type.
  png_color_16 key{0, file.key[0], file.key[1], file.key[2], file.key[0]};
  if (!file.paletteAlpha.empty())
    png_set_tRNS(png, info, file.paletteAlpha.data(), static_cast<int>(file.paletteAlpha.size()), nullptr);
  if (file.hasKey) png_set_tRNS(png, info, nullptr, 0, &key);
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  for (const auto& r : file.rows) rows.push_back(const_cast<png_bytep>(r.data()));
  // Takes whole rows for interlaced files too and makes the Adam7 passes itself; it reads as many
  // row pointers as the height given above.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace testsupport
