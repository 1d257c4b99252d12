/*
 * Encodes and decodes a picture through libjpeg-turbo's own calls, one scanline at a time, so the
 * benchmark has a bare figure to compare with. Both functions reuse the caller's vector, so
 * repeated runs seldom allocate for the result.
 */
#include "raw_libjpeg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace bench {

void RawLibjpegEncode(const imaging::Picture& p, std::vector<std::uint8_t>& bytes) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  // The library writes into the given buffer while it is large enough, else into one of
  // its own.
  bytes.resize(std::max(bytes.capacity(), std::size_t{1} << 16));
  unsigned char* out = bytes.data();
  unsigned long size = static_cast<unsigned long>(bytes.size());
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = static_cast<JDIMENSION>(p.Width());
  c.image_height = static_cast<JDIMENSION>(p.Height());
  c.input_components = 3;
  c.in_color_space = JCS_EXT_BGR;
  // The defaults are derived from in_color_space, so it is set first; the quality then scales the
  // tables they install.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 90, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(p.Row(static_cast<int>(c.next_scanline)));
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  // An unchanged pointer means the data already lies in the vector, which only needs trimming.
  // Otherwise the library's malloc'd buffer is copied and freed here.
  if (out == bytes.data()) {
    bytes.resize(size);
  } else {
    bytes.assign(out, out + size);
    std::free(out);
  }
}

void RawLibjpegDecode(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& rgb) {
  jpeg_decompress_struct d{};
  jpeg_error_mgr err;
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&d, TRUE);
  jpeg_start_decompress(&d);
  // The output size is known only after jpeg_start_decompress. Three bytes a pixel suits RGB
  // output: 1920 pixels give a 5760-byte stride.
  const std::size_t stride = std::size_t{d.output_width} * 3;
  rgb.resize(stride * d.output_height);
  while (d.output_scanline < d.output_height) {
    JSAMPROW row = rgb.data() + stride * d.output_scanline;
    jpeg_read_scanlines(&d, &row, 1);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
}

}  // namespace bench
