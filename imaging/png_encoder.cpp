#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "bands.h"
#include "pixel_memory.h"
#include "png_paeth.h"
#include "png.h"
#include "row_codec.h"

namespace imaging {

namespace {

// libdeflate's level 6 gives Pillow's default ratio in well under half its time on screens.
constexpr int kLevel = 6;
constexpr std::uint8_t kPalette = 3, kRgb = 2;
// A large image's data goes in chunks of this size, as encoders commonly split it.
constexpr std::size_t kIdatBytes = std::size_t{1} << 20;

struct CompressorFree {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// What a picture is written as.
struct Shape {
  std::uint8_t colourType;
  std::uint8_t depth;
  std::size_t rowBytes;
};

bool WrittenAsPalette(const Picture& picture) {
  const Layout& l = picture.GetLayout();
  const int bits = l.bitsPerPixel;
  return (bits == 1 || bits == 2 || bits == 4 || bits == 8) && !l.palette.entries.empty() &&
         l.palette.entries.size() <= (std::size_t{1} << bits);
}

Shape ShapeOf(const Picture& picture) {
  const auto width = static_cast<std::size_t>(picture.Width());
  if (WrittenAsPalette(picture)) {
    const auto bits = static_cast<std::size_t>(picture.GetLayout().bitsPerPixel);
    return {kPalette, static_cast<std::uint8_t>(bits), (width * bits + 7) / 8};
  }
  return {kRgb, 8, width * 3};
}

// One row of the picture as the PNG stores it before filtering: palette indices packed as
// the picture packs them (high bits first), or red, green, blue.
void RawRow(const Picture& picture, const Shape& shape, int y, std::uint8_t* out, std::vector<Colour>& scratch) {
  const std::uint8_t* in = picture.Row(y);
  const int width = picture.Width();
  const Layout& layout = picture.GetLayout();
  if (shape.colourType == kPalette) {
    std::memcpy(out, in, shape.rowBytes);
  } else if (layout.bitsPerPixel == 24 || IsPlainBgr32(layout)) {
    const int step = layout.bitsPerPixel / 8;
    for (int x = 0; x < width; ++x, in += step, out += 3) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
    }
  } else {
    DecodeRow(layout, in, 0, width, scratch.data());
    for (const Colour c : scratch) {
      *out++ = static_cast<std::uint8_t>(RedOf(c));
      *out++ = static_cast<std::uint8_t>(GreenOf(c));
      *out++ = static_cast<std::uint8_t>(BlueOf(c));
    }
  }
}

// The usual measure of how well a filtered byte will compress: its distance from zero,
// the byte taken as signed.
inline std::uint32_t Cost(std::uint8_t v) { return v < 128 ? v : 256u - v; }

// The row `cur` through filter `type` (1 Sub, 2 Up, 4 Paeth) into `out`, `prev`
// being the row above (zeros above the first) and `step` bytes a pixel; returns the
// filtered row's cost. The first pixel, with nothing to its left, is done apart, so that
// the loops over the rest run without a test per byte.
std::uint32_t FilterRow(int type, const std::uint8_t* cur, const std::uint8_t* prev, std::size_t n, std::size_t step,
                        std::uint8_t* out) {
  std::uint32_t cost = 0;
  const std::size_t first = std::min(step, n);
  const auto put = [&](std::size_t i, int predicted) {
    out[i] = static_cast<std::uint8_t>(cur[i] - predicted);
    cost += Cost(out[i]);
  };
  switch (type) {
    case 1:
      for (std::size_t i = 0; i < first; ++i) put(i, 0);
      for (std::size_t i = first; i < n; ++i) put(i, cur[i - step]);
      break;
    case 2:
      for (std::size_t i = 0; i < n; ++i) put(i, prev[i]);
      break;
    default:
      for (std::size_t i = 0; i < first; ++i) put(i, prev[i]);  // Paeth of (0, up, 0) is up
      for (std::size_t i = first; i < n; ++i) put(i, PaethPredictor(cur[i - step], prev[i], prev[i - step]));
  }
  return cost;
}

std::size_t FilteredSize(const Picture& picture, const Shape& shape) {
  return (shape.rowBytes + 1) * static_cast<std::size_t>(picture.Height());
}

// Rows `first` to `last` (excluded) into their places in `out`, each behind its filter
// byte, as the compressed stream holds them. Colour rows take the filter that makes them
// cheapest (Up first: a row like the one above costs nothing and ends the search);
// palette rows are left unfiltered, which suits them best.
void FilterBand(const Picture& picture, const Shape& shape, int first, int last, std::uint8_t* out) {
  const std::size_t n = shape.rowBytes;
  std::vector<std::uint8_t> cur(n), prev(n, 0), trial(n);
  std::vector<Colour> scratch(static_cast<std::size_t>(picture.Width()));
  const std::size_t step = shape.colourType == kRgb ? 3 : 1;
  if (first > 0) RawRow(picture, shape, first - 1, prev.data(), scratch);
  for (int y = first; y < last; ++y) {
    std::uint8_t* target = out + (n + 1) * static_cast<std::size_t>(y);
    RawRow(picture, shape, y, cur.data(), scratch);
    if (shape.colourType == kPalette) {
      target[0] = 0;
      std::memcpy(target + 1, cur.data(), n);
    } else {
      target[0] = 2;
      std::uint32_t best = FilterRow(2, cur.data(), prev.data(), n, step, target + 1);
      // Sub and Paeth next; None and Average are hardly ever the cheapest on a screen and
      // are not tried.
      for (const int type : {1, 4}) {
        if (best == 0) break;
        const std::uint32_t cost = FilterRow(type, cur.data(), prev.data(), n, step, trial.data());
        if (cost < best) {
          best = cost;
          target[0] = static_cast<std::uint8_t>(type);
          std::memcpy(target + 1, trial.data(), n);
        }
      }
    }
    std::swap(cur, prev);
  }
}

// Each row's filter depends only on it and the row above, so a large picture is shared
// out among the processor's cores in bands of rows; the compression after is one stream.
void FilteredRows(const Picture& picture, const Shape& shape, std::uint8_t* out) {
  constexpr std::size_t kBytesPerBand = std::size_t{1} << 21;
  const int h = picture.Height();
  const int bands = BandsFor(FilteredSize(picture, shape), kBytesPerBand);
  InBands(bands, [&](int i) { FilterBand(picture, shape, FirstRowOfBand(i, bands, h), FirstRowOfBand(i + 1, bands, h), out); });
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
  PutBigEndian(out, static_cast<std::uint32_t>(size));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  PutBigEndian(out, libdeflate_crc32(0, out.data() + start, size + 4));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Picture& picture) {
  std::vector<std::uint8_t> out;
  EncodePng(picture, out);
  return out;
}

void EncodePng(const Picture& picture, std::vector<std::uint8_t>& out) {
  out.clear();
  if (picture.Empty()) return;
  const Shape shape = ShapeOf(picture);
  // The filtered rows and the compressed stream take pixel memory: tens of megabytes that
  // are neither cleared first nor, once a picture has been saved, fresh from the system.
  PixelBytes rows(FilteredSize(picture, shape));
  FilteredRows(picture, shape, rows.data());
  const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(libdeflate_alloc_compressor(kLevel));
  if (!compressor) throw std::bad_alloc();
  PixelBytes packed(libdeflate_zlib_compress_bound(compressor.get(), rows.size()));
  const std::size_t packedSize =
      libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), packed.data(), packed.size());

  static constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.insert(out.end(), kSignature.begin(), kSignature.end());
  std::vector<std::uint8_t> header;
  PutBigEndian(header, static_cast<std::uint32_t>(picture.Width()));
  PutBigEndian(header, static_cast<std::uint32_t>(picture.Height()));
  header.insert(header.end(), {shape.depth, shape.colourType, 0, 0, 0});
  PutChunk(out, "IHDR", header.data(), header.size());
  if (shape.colourType == kPalette) {
    std::vector<std::uint8_t> palette;
    for (const Colour c : picture.GetPalette().entries)
      palette.insert(palette.end(), {static_cast<std::uint8_t>(RedOf(c)), static_cast<std::uint8_t>(GreenOf(c)),
                                     static_cast<std::uint8_t>(BlueOf(c))});
    PutChunk(out, "PLTE", palette.data(), palette.size());
  }
  for (std::size_t at = 0; at < packedSize; at += kIdatBytes)
    PutChunk(out, "IDAT", packed.data() + at, std::min(kIdatBytes, packedSize - at));
  PutChunk(out, "IEND", nullptr, 0);
}

}  // namespace imaging
