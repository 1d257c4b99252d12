/*
 * Deflates a picture's rows in bands and puts them back. The constructor keeps one deflated block
 * per band, and Unpack works out the same row cuts again from the number of blocks and the height,
 * so no cuts are stored. Each band writes only its own block or its own rows, so the threads need
 * no lock. A failure in a band reaches the caller as an exception through InBands.
 */
#include "packed_picture.h"

#include <libdeflate.h>

#include <memory>
#include <new>
#include <stdexcept>

#include "imaging/bands.h"

namespace history {

namespace {

struct CompressorFree {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct DecompressorFree {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

constexpr std::size_t kBandBytes = 4u << 20;  // bands of about 4 MB, as many as there are cores


std::vector<std::uint8_t> Deflate(const std::uint8_t* bytes, std::size_t size) {
  const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(libdeflate_alloc_compressor(1));
  if (!compressor) throw std::bad_alloc();
  std::vector<std::uint8_t> out(libdeflate_deflate_compress_bound(compressor.get(), size));
  const std::size_t used = libdeflate_deflate_compress(compressor.get(), bytes, size, out.data(), out.size());
  // Zero is how libdeflate says that the output did not fit.
  if (used == 0) throw std::runtime_error("deflate");
  // Only the bytes used: a screenshot's bound is as large as the picture itself.
  return std::vector<std::uint8_t>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(used));
}

void Inflate(const std::vector<std::uint8_t>& in, std::uint8_t* out, std::size_t size) {
  const std::unique_ptr<libdeflate_decompressor, DecompressorFree> inflater(libdeflate_alloc_decompressor());
  if (!inflater) throw std::bad_alloc();
  std::size_t got = 0;
  // Given `got`, libdeflate also accepts data that ends short, so the size is compared too:
  // otherwise the band's last rows would stay unfilled.
  if (libdeflate_deflate_decompress(inflater.get(), in.data(), in.size(), out, size, &got) != LIBDEFLATE_SUCCESS ||
      got != size)
    throw std::runtime_error("inflate");
}

}  // namespace

PackedPicture::PackedPicture(const imaging::Picture& picture)
    : shape_(picture.EmptyLike()), width_(picture.Width()), height_(picture.Height()) {
  const std::size_t total = picture.Pixels().size();
  if (total == 0) return;
  // No band is without a row: 24,883,200 bytes make 5 bands where there are 5 cores or more, but a
  // picture 3 rows high gets at most 3.
  const int bands = std::min(imaging::BandsFor(total, kBandBytes), height_);
  // Sized before the threads start, since growing it under them would move the blocks.
  bands_.resize(static_cast<std::size_t>(bands));
  imaging::InBands(bands, [&](int band) {
    const int from = imaging::FirstRowOfBand(band, bands, height_), to = imaging::FirstRowOfBand(band + 1, bands, height_);
    bands_[static_cast<std::size_t>(band)] =
        Deflate(picture.Row(from), picture.Stride() * static_cast<std::size_t>(to - from));
  });
}

imaging::Picture PackedPicture::Unpack() const {
  imaging::Picture picture = shape_.ToBeFilledLike(width_, height_);
  const int bands = static_cast<int>(bands_.size());
  if (bands == 0) return picture;
  std::uint8_t* rows = picture.Row(0);
  const std::size_t stride = picture.Stride();
  imaging::InBands(bands, [&](int band) {
    const int from = imaging::FirstRowOfBand(band, bands, height_), to = imaging::FirstRowOfBand(band + 1, bands, height_);
    Inflate(bands_[static_cast<std::size_t>(band)], rows + stride * static_cast<std::size_t>(from),
            stride * static_cast<std::size_t>(to - from));
  });
  return picture;
}

std::size_t PackedPicture::Bytes() const {
  std::size_t bytes = 0;
  for (const auto& band : bands_) bytes += band.size();
  return bytes;
}

}  // namespace history
