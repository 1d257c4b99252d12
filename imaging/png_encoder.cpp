#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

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

std::uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// The row `cur` through filter `type` (1 Sub, 2 Up, 3 Average, 4 Paeth), `prev` being the
// row above (zeros above the first); `step` bytes make a pixel.
void FilterRow(int type, const std::uint8_t* cur, const std::uint8_t* prev, std::size_t n, std::size_t step,
               std::uint8_t* out) {
  const auto left = [&](std::size_t i) { return i >= step ? cur[i - step] : 0; };
  const auto upLeft = [&](std::size_t i) { return i >= step ? prev[i - step] : 0; };
  switch (type) {
    case 1: for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(cur[i] - left(i)); break;
    case 2: for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(cur[i] - prev[i]); break;
    case 3:
      for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(cur[i] - ((left(i) + prev[i]) >> 1));
      break;
    default:
      for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(cur[i] - Paeth(left(i), prev[i], upLeft(i)));
  }
}

// The usual measure of how well a filtered row will compress: the sum of its bytes taken
// as signed distances from zero.
std::uint64_t Cost(const std::uint8_t* row, std::size_t n) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += static_cast<std::uint64_t>(std::abs(static_cast<std::int8_t>(row[i])));
  return sum;
}

// The rows, each behind its filter byte, as the compressed stream holds them. Colour rows
// take the filter that makes them cheapest (Up first: a row like the one above costs
// nothing and ends the search); palette rows are left unfiltered, which suits them best.
std::vector<std::uint8_t> FilteredRows(const Picture& picture, const Shape& shape) {
  const std::size_t n = shape.rowBytes;
  std::vector<std::uint8_t> out((n + 1) * static_cast<std::size_t>(picture.Height()));
  std::vector<std::uint8_t> cur(n), prev(n, 0), trial(n);
  std::vector<Colour> scratch(static_cast<std::size_t>(picture.Width()));
  const std::size_t step = shape.colourType == kRgb ? 3 : 1;
  for (int y = 0; y < picture.Height(); ++y) {
    std::uint8_t* target = out.data() + (n + 1) * static_cast<std::size_t>(y);
    RawRow(picture, shape, y, cur.data(), scratch);
    if (shape.colourType == kPalette) {
      target[0] = 0;
      std::memcpy(target + 1, cur.data(), n);
    } else {
      target[0] = 2;
      FilterRow(2, cur.data(), prev.data(), n, step, target + 1);
      std::uint64_t best = Cost(target + 1, n);
      for (const int type : {0, 1, 3, 4}) {
        if (best == 0) break;
        if (type == 0) {
          std::memcpy(trial.data(), cur.data(), n);
        } else {
          FilterRow(type, cur.data(), prev.data(), n, step, trial.data());
        }
        const std::uint64_t cost = Cost(trial.data(), n);
        if (cost < best) {
          best = cost;
          target[0] = static_cast<std::uint8_t>(type);
          std::memcpy(target + 1, trial.data(), n);
        }
      }
    }
    std::swap(cur, prev);
  }
  return out;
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
  const std::vector<std::uint8_t> rows = FilteredRows(picture, shape);
  const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(libdeflate_alloc_compressor(kLevel));
  if (!compressor) throw std::bad_alloc();
  std::vector<std::uint8_t> packed(libdeflate_zlib_compress_bound(compressor.get(), rows.size()));
  packed.resize(libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), packed.data(), packed.size()));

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
  for (std::size_t at = 0; at < packed.size(); at += kIdatBytes)
    PutChunk(out, "IDAT", packed.data() + at, std::min(kIdatBytes, packed.size() - at));
  PutChunk(out, "IEND", nullptr, 0);
}

}  // namespace imaging
