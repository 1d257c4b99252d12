// Reads BMP files: core (OS/2 1.x), OS/2 2.x, info, v4 and v5 headers; 1, 2, 4, 8, 16,
// 24 and 32 bits; RLE4 and RLE8; bit fields (with or without alpha); bottom-up and
// top-down rows; short palettes. Everything is checked against the file's real size
// before anything is allocated.
#include <algorithm>
#include <bit>

#include "bmp.h"
#include "byte_reader.h"
#include "file_bytes.h"
#include "imaging_error.h"
#include "size_limits.h"

namespace imaging {

namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;
// A compressed file may describe far more pixels than it has bytes (runs, skips,
// end of picture), but not without bound.
constexpr std::int64_t kMaxPixelsPerRleByte = 1 << 16;

[[noreturn]] void Invalid() { throw ImagingError(kInvalidBitmap); }

struct Header {
  std::uint32_t headerSize = 0;
  std::int64_t width = 0, height = 0;
  bool topDown = false;
  int bitsPerPixel = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t coloursUsed = 0;
  std::array<std::uint32_t, 4> masks{};
  bool hasMasks = false;
  std::size_t paletteOffset = 0;
  std::size_t paletteEntrySize = 4;
  std::size_t pixelOffset = 0;
};

bool ContiguousWithin(std::uint32_t mask, int bits) {
  if (mask == 0) return true;
  if (bits < 32 && (mask >> bits) != 0) return false;
  const std::uint32_t shifted = mask >> std::countr_zero(mask);
  return (shifted & (shifted + 1)) == 0;
}

void CheckMasks(const Header& h) {
  std::uint32_t seen = 0;
  for (const std::uint32_t m : h.masks) {
    if (!ContiguousWithin(m, h.bitsPerPixel) || (seen & m) != 0) Invalid();
    seen |= m;
  }
  if ((h.masks[0] | h.masks[1] | h.masks[2]) == 0) Invalid();
}

Header ReadHeader(const ByteReader& in) {
  if (!in.Has(0, kFileHeader + 4) || in.U8(0) != 'B' || in.U8(1) != 'M') Invalid();
  Header h;
  h.pixelOffset = in.U32(10);
  h.headerSize = in.U32(kFileHeader);
  const std::size_t hs = h.headerSize;
  const bool core = hs == 12;
  const bool os2v2 = hs >= 16 && hs <= 64 && hs != 40 && hs != 52 && hs != 56;
  if (!(core || os2v2 || hs == 40 || hs == 52 || hs == 56 || hs == 108 || hs == 124)) Invalid();
  if (!in.Has(kFileHeader, hs)) Invalid();
  const std::size_t at = kFileHeader;
  int planes;
  if (core) {
    h.width = in.U16(at + 4);
    h.height = in.U16(at + 6);
    planes = in.U16(at + 8);
    h.bitsPerPixel = in.U16(at + 10);
    h.paletteEntrySize = 3;
  } else {
    h.width = in.I32(at + 4);
    h.height = in.I32(at + 8);
    planes = in.U16(at + 12);
    h.bitsPerPixel = in.U16(at + 14);
    // Fields past the end of a short OS/2 2.x header count as zero.
    h.compression = hs >= 20 ? in.U32(at + 16) : kRgb;
    h.coloursUsed = hs >= 36 ? in.U32(at + 32) : 0;
    if (os2v2 && h.compression != kRgb && h.compression != kRle8 && h.compression != kRle4) Invalid();
  }
  if (planes != 1) Invalid();
  if (h.height < 0) {
    h.topDown = true;
    h.height = -h.height;
  }
  if (h.width <= 0 || h.height <= 0 || h.width > kMaxSide || h.height > kMaxSide) Invalid();

  std::size_t afterHeader = kFileHeader + hs;
  switch (h.compression) {
    case kRgb:
      if (h.bitsPerPixel == 16) h.masks = {0x7C00u, 0x03E0u, 0x001Fu, 0u};
      if (h.bitsPerPixel == 32) h.masks = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0u};
      break;
    case kRle8:
      if (h.bitsPerPixel != 8 || h.topDown) Invalid();
      break;
    case kRle4:
      if (h.bitsPerPixel != 4 || h.topDown) Invalid();
      break;
    case kBitFields:
    case kAlphaBitFields: {
      if (h.bitsPerPixel != 16 && h.bitsPerPixel != 32) Invalid();
      const bool alpha = h.compression == kAlphaBitFields;
      if (hs >= 52) {
        h.masks = {in.U32(at + 40), in.U32(at + 44), in.U32(at + 48), hs >= 56 ? in.U32(at + 52) : 0u};
      } else {
        const std::size_t n = alpha ? 16 : 12;
        if (!in.Has(afterHeader, n)) Invalid();
        h.masks = {in.U32(afterHeader), in.U32(afterHeader + 4), in.U32(afterHeader + 8),
                   alpha ? in.U32(afterHeader + 12) : 0u};
        afterHeader += n;
      }
      h.hasMasks = true;
      CheckMasks(h);
      break;
    }
    default:
      Invalid();  // JPEG, PNG and Huffman data inside a BMP are not pictures we show
  }
  switch (h.bitsPerPixel) {
    case 1: case 2: case 4: case 8: case 16: case 24: case 32: break;
    default: Invalid();
  }
  h.paletteOffset = afterHeader;
  return h;
}

Palette ReadPalette(const ByteReader& in, const Header& h) {
  Palette p;
  if (h.bitsPerPixel > 8) return p;
  const std::uint32_t full = 1u << h.bitsPerPixel;
  const std::uint32_t count = (h.coloursUsed == 0 || h.coloursUsed > full) ? full : h.coloursUsed;
  std::size_t n = count;
  // A palette running into the pixels (or past the file) is cut where they start.
  const std::size_t end = std::min<std::size_t>(h.pixelOffset > h.paletteOffset ? h.pixelOffset : in.Size(), in.Size());
  if (h.paletteOffset > end) Invalid();
  n = std::min(n, (end - h.paletteOffset) / h.paletteEntrySize);
  if (n == 0) Invalid();
  p.entries.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t at = h.paletteOffset + i * h.paletteEntrySize;
    p.entries.push_back(MakeColour(in.U8(at + 2), in.U8(at + 1), in.U8(at)));
  }
  return p;
}

Layout LayoutOf(const Header& h, Palette palette) {
  Layout l;
  l.bitsPerPixel = h.bitsPerPixel;
  if (h.bitsPerPixel <= 8) {
    l.masks = {0, 0, 0, 0};
    l.palette = std::move(palette);
  } else if (h.bitsPerPixel == 24) {
    l.masks = {0, 0, 0, 0};
  } else {
    l.masks = h.masks;
    // A 16-bit display's own 5-6-5 layout cannot be written without masks: a file that
    // holds exactly it (a capture on such a display) reads back as the device format, so
    // it can be copied, changed and saved again. Any other masks, and masks in a 32-bit
    // file, stay a format without a name.
    const Layout device = DeviceLayout();
    const bool deviceSixteen = l.bitsPerPixel == 16 && device.bitsPerPixel == 16 && l.masks == device.masks;
    l.explicitMasks = h.hasMasks && !deviceSixteen;
  }
  return l;
}

std::size_t LastRowBytes(const Header& h) {  // the last row may lack its padding
  return (static_cast<std::size_t>(h.width) * h.bitsPerPixel + 7) / 8;
}

bool RowsFit(const ByteReader& in, const Header& h) {
  const std::size_t stride = RowStride(static_cast<int>(h.width), h.bitsPerPixel);
  return in.Has(h.pixelOffset, stride * static_cast<std::size_t>(h.height - 1) + LastRowBytes(h));
}

void ReadRows(const ByteReader& in, const Header& h, Picture& picture) {
  const std::size_t stride = RowStride(static_cast<int>(h.width), h.bitsPerPixel);
  const std::size_t height = static_cast<std::size_t>(h.height);
  const std::size_t rowBytes = LastRowBytes(h);
  for (std::size_t r = 0; r < height; ++r) {
    const std::size_t y = h.topDown ? r : height - 1 - r;
    const auto src = in.Bytes(h.pixelOffset + r * stride, r + 1 == height ? rowBytes : stride);
    std::copy(src.begin(), src.end(), picture.Row(static_cast<int>(y)));
  }
}

// Runs of indices; what the data leaves untouched keeps index 0. Data that runs out
// or points outside the picture ends the decoding there.
void ReadRle(const ByteReader& in, const Header& h, Picture& picture) {
  const bool four = h.compression == kRle4;
  const std::int64_t width = h.width, height = h.height;
  std::size_t at = h.pixelOffset;
  std::int64_t x = 0, row = 0;  // row counts from the bottom
  auto put = [&](unsigned index) {
    if (x < width && row < height) {
      std::uint8_t* line = picture.Row(static_cast<int>(height - 1 - row));
      if (four) {
        const int shift = (x & 1) ? 0 : 4;
        line[x >> 1] = static_cast<std::uint8_t>((line[x >> 1] & ~(0xF << shift)) | ((index & 0xF) << shift));
      } else {
        line[x] = static_cast<std::uint8_t>(index);
      }
    }
    ++x;
  };
  while (row < height && in.Has(at, 2)) {
    const unsigned count = in.U8(at), value = in.U8(at + 1);
    at += 2;
    if (count > 0) {
      for (unsigned i = 0; i < count; ++i) put(four ? ((i & 1) ? value & 0xF : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++row;
    } else if (value == 1) {  // end of picture
      return;
    } else if (value == 2) {  // move right and up
      if (!in.Has(at, 2)) return;
      x += in.U8(at);
      row += in.U8(at + 1);
      at += 2;
    } else {  // `value` literal indices, padded to a whole word
      const std::size_t bytes = four ? (value + 1) / 2 : value;
      if (!in.Has(at, bytes)) return;
      for (unsigned i = 0; i < value; ++i) {
        const unsigned b = in.U8(at + (four ? i / 2 : i));
        put(four ? ((i & 1) ? b & 0xF : b >> 4) : b);
      }
      at += (bytes + 1) & ~std::size_t{1};
    }
  }
}

}  // namespace

Picture DecodeBmp(std::span<const std::uint8_t> file) {
  if (file.empty()) return Picture();  // what an empty picture is written as
  const ByteReader in(file);
  const Header h = ReadHeader(in);
  if (h.pixelOffset < kFileHeader + h.headerSize || h.pixelOffset >= in.Size()) Invalid();
  const bool rle = h.compression == kRle8 || h.compression == kRle4;
  if (rle ? h.width * h.height > static_cast<std::int64_t>(in.Size() - h.pixelOffset) * kMaxPixelsPerRleByte
          : !RowsFit(in, h))
    Invalid();
  Palette palette = ReadPalette(in, h);
  Picture picture(static_cast<int>(h.width), static_cast<int>(h.height), LayoutOf(h, std::move(palette)));
  if (rle) {
    ReadRle(in, h, picture);
  } else {
    ReadRows(in, h, picture);
  }
  return picture;
}

Picture ReadBmpFile(const std::string& path) {
  constexpr std::size_t kHead = std::size_t{64} << 10;
  InputFile file(path);
  std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), kHead)));
  file.Read(0, head);
  const auto whole = [&] { return head.size() == file.Size() ? DecodeBmp(head) : DecodeBmp(ReadFileBytes(path)); };
  if (head.size() == file.Size()) return whole();
  const ByteReader in(head);
  const Header h = ReadHeader(in);
  // Rows read straight from the file: uncompressed, with everything before them in the
  // head. Anything else reads the whole file.
  const bool rle = h.compression == kRle8 || h.compression == kRle4;
  const bool paletteFirst = h.bitsPerPixel > 8 || h.pixelOffset > h.paletteOffset;
  if (rle || !paletteFirst || h.pixelOffset > head.size()) return whole();
  // The checks of DecodeBmp, against the file's real size.
  if (h.pixelOffset < kFileHeader + h.headerSize || h.pixelOffset >= file.Size()) Invalid();
  const std::size_t stride = RowStride(static_cast<int>(h.width), h.bitsPerPixel);
  const std::size_t height = static_cast<std::size_t>(h.height);
  const std::size_t rowBytes = LastRowBytes(h);
  if (stride * (height - 1) + rowBytes > file.Size() - h.pixelOffset) Invalid();
  Palette palette = ReadPalette(in, h);
  Picture picture = Picture::ToBeFilled(static_cast<int>(h.width), static_cast<int>(h.height),
                                        LayoutOf(h, std::move(palette)));
  for (std::size_t r = 0; r < height; ++r) {
    const std::size_t y = h.topDown ? r : height - 1 - r;
    file.Read(h.pixelOffset + r * stride, std::span(picture.Row(static_cast<int>(y)), r + 1 == height ? rowBytes : stride));
  }
  return picture;
}

}  // namespace imaging
