#include "packed_picture.h"

#include <libdeflate.h>

#include <memory>
#include <new>
#include <stdexcept>

namespace history {

namespace {

struct CompressorFree {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct DecompressorFree {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

PackedPicture::PackedPicture(const imaging::Picture& picture)
    : shape_(picture.EmptyLike()), width_(picture.Width()), height_(picture.Height()),
      rawBytes_(picture.Pixels().size()) {
  if (rawBytes_ == 0) return;
  const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(libdeflate_alloc_compressor(1));
  if (!compressor) throw std::bad_alloc();
  std::vector<std::uint8_t> out(libdeflate_deflate_compress_bound(compressor.get(), rawBytes_));
  const std::size_t size =
      libdeflate_deflate_compress(compressor.get(), picture.Pixels().data(), rawBytes_, out.data(), out.size());
  if (size == 0) throw std::runtime_error("deflate");
  // Only the bytes used: a screenshot's bound is as large as the picture itself.
  deflated_.assign(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(size));
}

imaging::Picture PackedPicture::Unpack() const {
  imaging::Picture picture = shape_;
  picture.SetSize(width_, height_);
  if (rawBytes_ == 0) return picture;
  const std::unique_ptr<libdeflate_decompressor, DecompressorFree> inflater(libdeflate_alloc_decompressor());
  if (!inflater) throw std::bad_alloc();
  std::size_t got = 0;
  if (libdeflate_deflate_decompress(inflater.get(), deflated_.data(), deflated_.size(), picture.Row(0), rawBytes_,
                                    &got) != LIBDEFLATE_SUCCESS ||
      got != rawBytes_)
    throw std::runtime_error("inflate");
  return picture;
}

}  // namespace history
