#include "packed_dib.h"

#include <algorithm>

#include "bmp.h"
#include "byte_reader.h"
#include "imaging_error.h"
#include "over_white.h"
#include "row_codec.h"

namespace imaging {

namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;

[[noreturn]] void Invalid() { throw ImagingError(kInvalidBitmap); }

// Where the pixels start in a packed DIB: after the header, the masks that follow an
// info header, and the colour table.
std::size_t PixelOffset(const ByteReader& in) {
  if (!in.Has(0, 4)) Invalid();
  const std::size_t header = in.U32(0);
  if (header < 12 || !in.Has(0, header)) Invalid();
  if (header == 12) return header + (in.U16(10) <= 8 ? std::size_t{3} << in.U16(10) : 0);
  if (header < 16) Invalid();
  const unsigned bits = in.U16(14);
  const std::uint32_t compression = header >= 20 ? in.U32(16) : 0;
  const std::uint32_t used = header >= 36 ? in.U32(32) : 0;
  std::size_t masks = 0;
  if (header == 40 && compression == kBitFields) masks = 12;
  if (header == 40 && compression == kAlphaBitFields) masks = 16;
  // A colour table is there for indexed pixels (all entries when none is said), and for
  // deeper ones when the header counts one.
  std::size_t colours = used;
  if (bits <= 8) colours = used == 0 ? std::size_t{1} << bits : std::min<std::size_t>(used, std::size_t{1} << bits);
  if (colours > in.Size() / 4) Invalid();
  return header + masks + colours * 4;
}

// Programs that give an alpha mask but never wrote the alpha (every value 0) mean an
// opaque picture: laid over white it would be white all over.
bool AlphaWritten(const Picture& picture) {
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (AlphaOf(picture.GetLayout(), picture.Row(y), x) != 0) return true;
  return false;
}

// A picture with an alpha mask, laid over white into 24 bits.
Picture OverWhite(const Picture& picture) {
  const Layout& layout = picture.GetLayout();
  Picture out = Picture::ToBeFilled(picture.Width(), picture.Height(), Layout24());
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* in = picture.Row(y);
    std::uint8_t* row = out.Row(y);
    for (int x = 0; x < picture.Width(); ++x) {
      const Colour c = DecodePixel(layout, in, x);
      const unsigned alpha = AlphaOf(layout, in, x);
      row[3 * x] = imaging::OverWhite(BlueOf(c), alpha);
      row[3 * x + 1] = imaging::OverWhite(GreenOf(c), alpha);
      row[3 * x + 2] = imaging::OverWhite(RedOf(c), alpha);
    }
  }
  return out;
}

}  // namespace

Picture DecodePackedDib(std::span<const std::uint8_t> dib) {
  const ByteReader in(dib);
  const std::size_t offset = kFileHeader + PixelOffset(in);
  std::vector<std::uint8_t> file(kFileHeader + dib.size());
  const std::uint64_t size = file.size();
  const std::uint8_t head[kFileHeader] = {'B', 'M',
                                          static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                                          static_cast<std::uint8_t>(size >> 16), static_cast<std::uint8_t>(size >> 24),
                                          0, 0, 0, 0,
                                          static_cast<std::uint8_t>(offset), static_cast<std::uint8_t>(offset >> 8),
                                          static_cast<std::uint8_t>(offset >> 16), static_cast<std::uint8_t>(offset >> 24)};
  std::copy(std::begin(head), std::end(head), file.begin());
  std::copy(dib.begin(), dib.end(), file.begin() + kFileHeader);
  // A v4 or v5 header's alpha mask holds without bit fields too: the colours then take
  // their usual 32-bit masks beside it.
  const std::uint32_t header = in.U32(0);
  if (header >= 108 && in.U16(14) == 32 && in.U32(16) == kRgb && in.U32(52) != 0) {
    const std::uint32_t masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    file[kFileHeader + 16] = kBitFields;
    for (int i = 0; i < 3; ++i)
      for (int b = 0; b < 4; ++b)
        file[kFileHeader + 40 + 4 * i + b] = static_cast<std::uint8_t>(masks[i] >> (8 * b));
  }
  Picture picture = DecodeBmp(file);
  if (picture.GetLayout().masks[3] == 0 || picture.GetLayout().bitsPerPixel < 16) return picture;
  if (!AlphaWritten(picture)) {
    picture.SetPixelFormat(PixelFormat::Bit24);
    return picture;
  }
  return OverWhite(picture);
}

std::vector<std::uint8_t> EncodePackedDib(const Picture& picture) {
  if (picture.Empty()) return {};
  const Layout& layout = picture.GetLayout();
  const int bits = layout.bitsPerPixel;
  const bool keeps = ((bits == 1 || bits == 4 || bits == 8) && !layout.palette.entries.empty()) ||
                     picture.Format() == PixelFormat::Bit24;
  std::vector<std::uint8_t> file;
  if (keeps) {
    file = EncodeBmp(picture);
  } else {
    Picture rgb = picture;
    rgb.SetPixelFormat(PixelFormat::Bit24);
    file = EncodeBmp(rgb);
  }
  file.erase(file.begin(), file.begin() + kFileHeader);
  return file;
}

}  // namespace imaging
