#include <libdeflate.h>
#include <spng.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "over_white.h"
#include "imaging_error.h"
#include "png.h"
#include "png_paeth.h"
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

std::uint32_t BigEndian(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The data of the file's IDAT chunks, one after the other, each with its CRC checked; empty
// when they are missing or damaged.
std::vector<std::uint8_t> ImageData(std::span<const std::uint8_t> file) {
  std::vector<std::uint8_t> data;
  bool inIdat = false;
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const std::uint32_t length = BigEndian(&file[at]);
    if (length > file.size() - at - 12) return {};
    const std::uint8_t* type = &file[at + 4];
    const bool idat = std::memcmp(type, "IDAT", 4) == 0;
    if (!idat && inIdat) break;
    if (idat) {
      if (libdeflate_crc32(0, type, length + 4u) != BigEndian(type + 4 + length)) return {};
      data.insert(data.end(), type + 4, type + 4 + length);
      inIdat = true;
    }
    at += 12 + std::size_t{length};
  }
  return data;
}

// Undoes a row's filter in place; `prev` is the row above, already undone (zeros above the
// first), and `step` bytes make a pixel. False for a filter the format does not have.
bool Unfilter(int type, std::uint8_t* cur, const std::uint8_t* prev, std::size_t n, std::size_t step) {
  switch (type) {
    case 0: return true;
    case 1:
      for (std::size_t i = step; i < n; ++i) cur[i] = static_cast<std::uint8_t>(cur[i] + cur[i - step]);
      return true;
    case 2:
      for (std::size_t i = 0; i < n; ++i) cur[i] = static_cast<std::uint8_t>(cur[i] + prev[i]);
      return true;
    case 3:
      for (std::size_t i = 0; i < step; ++i) cur[i] = static_cast<std::uint8_t>(cur[i] + (prev[i] >> 1));
      for (std::size_t i = step; i < n; ++i) cur[i] = static_cast<std::uint8_t>(cur[i] + ((cur[i - step] + prev[i]) >> 1));
      return true;
    case 4:
      for (std::size_t i = 0; i < step; ++i) cur[i] = static_cast<std::uint8_t>(cur[i] + prev[i]);
      for (std::size_t i = step; i < n; ++i)
        cur[i] = static_cast<std::uint8_t>(cur[i] + PaethPredictor(cur[i - step], prev[i], prev[i - step]));
      return true;
    default: return false;
  }
}

struct DecompressorFree {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// The usual screenshot, 8-bit RGB without transparency and not interlaced, read with
// libdeflate's inflate, which takes well under half of zlib's time. The header and the
// chunks before the image were already read and checked by the library; anything out of
// the ordinary here (damage, data beyond the image) leaves the file to the library, whose
// reading and messages then hold.
bool DecodeRgbFast(std::span<const std::uint8_t> file, Picture& picture) {
  const std::vector<std::uint8_t> packed = ImageData(file);
  if (packed.empty()) return false;
  const int width = picture.Width(), height = picture.Height();
  const std::size_t n = static_cast<std::size_t>(width) * 3;
  std::vector<std::uint8_t> rows((n + 1) * static_cast<std::size_t>(height));
  const std::unique_ptr<libdeflate_decompressor, DecompressorFree> inflater(libdeflate_alloc_decompressor());
  if (!inflater) throw std::bad_alloc();
  if (libdeflate_zlib_decompress(inflater.get(), packed.data(), packed.size(), rows.data(), rows.size(), nullptr) !=
      LIBDEFLATE_SUCCESS)
    return false;
  const std::vector<std::uint8_t> zeros(n, 0);
  const std::uint8_t* prev = zeros.data();
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = rows.data() + (n + 1) * static_cast<std::size_t>(y);
    if (!Unfilter(row[0], row + 1, prev, n, 3)) return false;
    ToBgr(SPNG_FMT_RGB8, row + 1, picture.Row(y), width);
    prev = row + 1;
  }
  return true;
}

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
  if (format == SPNG_FMT_RGB8 && ihdr.bit_depth == 8 && ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR &&
      ihdr.interlace_method == SPNG_INTERLACE_NONE && DecodeRgbFast(data, picture))
    return picture;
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
