#include <spng.h>

#include <memory>
#include <new>
#include <string>

#include "imaging_error.h"
#include "png.h"
#include "size_limits.h"

namespace imaging {

namespace {

// Text chunks and the like are kept by the library until the end; a file does not need
// more of them than this.
constexpr std::size_t kMaxChunkBytes = std::size_t{8} << 20;
constexpr std::size_t kMaxCachedChunkBytes = std::size_t{32} << 20;

struct ContextFree {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

[[noreturn]] void Invalid(const std::string& why) { throw ImagingError("PNG image is not valid: " + why); }

void Check(int result) {
  if (result != 0) Invalid(spng_strerror(result));
}

// One channel of 8 bits over white.
std::uint8_t OverWhite(unsigned value, unsigned alpha) { return static_cast<std::uint8_t>((value * alpha + 255u * (255u - alpha) + 127u) / 255u); }

// One channel of 16 bits over white, rounded to 8.
std::uint8_t OverWhite16(std::uint64_t value, std::uint64_t alpha) {
  const std::uint64_t laid = (value * alpha + 65535u * (65535u - alpha) + 32767u) / 65535u;
  return static_cast<std::uint8_t>((laid * 255u + 32767u) / 65535u);
}

// A decoded row in the library's format into a 24-bit row (blue, green, red).
void ToBgr(int format, const std::uint8_t* in, std::uint8_t* out, int width) {
  if (format == SPNG_FMT_RGB8) {
    for (int x = 0; x < width; ++x, in += 3, out += 3) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
    }
  } else if (format == SPNG_FMT_RGBA8) {
    for (int x = 0; x < width; ++x, in += 4, out += 3) {
      out[0] = OverWhite(in[2], in[3]);
      out[1] = OverWhite(in[1], in[3]);
      out[2] = OverWhite(in[0], in[3]);
    }
  } else {  // SPNG_FMT_RGBA16, in the machine's byte order
    const auto* s = reinterpret_cast<const std::uint16_t*>(in);
    for (int x = 0; x < width; ++x, s += 4, out += 3) {
      out[0] = OverWhite16(s[2], s[3]);
      out[1] = OverWhite16(s[1], s[3]);
      out[2] = OverWhite16(s[0], s[3]);
    }
  }
}

int BytesPerPixel(int format) { return format == SPNG_FMT_RGB8 ? 3 : format == SPNG_FMT_RGBA8 ? 4 : 8; }

}  // namespace

Picture DecodePng(std::span<const std::uint8_t> data) {
  const Context ctx(spng_ctx_new(0));
  if (!ctx) throw std::bad_alloc();
  Check(spng_set_image_limits(ctx.get(), kMaxSide, kMaxSide));
  Check(spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxCachedChunkBytes));
  Check(spng_set_png_buffer(ctx.get(), data.data(), data.size()));
  spng_ihdr ihdr{};
  Check(spng_get_ihdr(ctx.get(), &ihdr));
  if (!PlausibleSize(ihdr.width, ihdr.height, data.size())) Invalid("too many pixels for its size");
  spng_trns trns{};
  const bool alpha = ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
                     ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA || spng_get_trns(ctx.get(), &trns) == 0;
  const int format = ihdr.bit_depth == 16 ? SPNG_FMT_RGBA16 : alpha ? SPNG_FMT_RGBA8 : SPNG_FMT_RGB8;
  const int width = static_cast<int>(ihdr.width), height = static_cast<int>(ihdr.height);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(BytesPerPixel(format));

  Picture picture = Picture::ToBeFilled(width, height, Layout24());
  // Decoded row by row straight into the picture; an interlaced file fills its rows over
  // seven passes, so it is decoded whole first.
  if (ihdr.interlace_method == SPNG_INTERLACE_NONE) {
    Check(spng_decode_image(ctx.get(), nullptr, 0, format, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE));
    std::vector<std::uint8_t> row(rowBytes);
    for (int y = 0; y < height; ++y) {
      const int result = spng_decode_row(ctx.get(), row.data(), row.size());
      if (result != 0 && !(result == SPNG_EOI && y == height - 1)) Check(result);
      ToBgr(format, row.data(), picture.Row(y), width);
    }
  } else {
    std::vector<std::uint8_t> whole(rowBytes * static_cast<std::size_t>(height));
    Check(spng_decode_image(ctx.get(), whole.data(), whole.size(), format, SPNG_DECODE_TRNS));
    for (int y = 0; y < height; ++y) ToBgr(format, whole.data() + rowBytes * static_cast<std::size_t>(y), picture.Row(y), width);
  }
  return picture;
}

}  // namespace imaging
