/*
 * Builds a BMP image either in memory or straight into a file. Both ways share EncodeHead, which
 * sizes and fills everything before the pixels, and then append the rows from the last to the
 * first, because the header's positive height means bottom-up storage. Rows go out as the picture
 * holds them, Stride() bytes each, so the header's bit depth, masks and palette must describe that
 * memory exactly. An empty picture yields no bytes at all, not even a header.
 */
#include <algorithm>

#include "bmp.h"
#include "file_bytes.h"

namespace imaging {

namespace {

// Low byte first, as the format wants: 0x1234 is stored as 34 12. The index is unchecked, so the
// vector must already reach past `at + 1`.
void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  Put16(out, at, v & 0xFFFF);
  Put16(out, at + 2, v >> 16);
}

// True when a reader would assume these channels without being told. A 5-6-5 layout has red at
// 0xF800, not 0x7C00, so it gives false and its masks get written.
bool DefaultMasks(const Layout& l) {
  if (l.explicitMasks) return false;
  if (l.bitsPerPixel == 16) return l.masks == std::array<std::uint32_t, 4>{0x7C00u, 0x03E0u, 0x001Fu, 0u};
  if (l.bitsPerPixel == 32) return l.masks == std::array<std::uint32_t, 4>{0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0u};
  return true;
}

// Everything before the rows: file header, info header, masks, palette.
std::vector<std::uint8_t> EncodeHead(const Picture& picture) {
  const Layout& l = picture.GetLayout();
  const bool indexed = l.bitsPerPixel <= 8;
  const bool bitFields = !indexed && l.bitsPerPixel != 24 && !DefaultMasks(l);
  const bool alpha = bitFields && l.masks[3] != 0;
  // An alpha mask needs the v4 header; three masks follow a plain info header.
  const std::size_t infoSize = alpha ? 108 : 40;
  const std::size_t maskBytes = bitFields && !alpha ? 12 : 0;
  // Never more entries than the pixel bits can index: a 4-bit picture writes at most 16, even from
  // a longer palette.
  const std::size_t colours = indexed ? std::min<std::size_t>(l.palette.entries.size(), 1u << l.bitsPerPixel) : 0;
  // Where the pixels start: 54 for 24-bit, 66 with three masks, 122 with an alpha mask, 1078 for
  // 8-bit with 256 entries.
  const std::size_t offset = 14 + infoSize + maskBytes + 4 * colours;
  const std::size_t stride = picture.Stride();
  const std::size_t imageSize = stride * static_cast<std::size_t>(picture.Height());

  // Zero-filled, so fields not set below, such as the reserved ones and the resolution, and the
  // fourth byte of each palette entry stay 0.
  std::vector<std::uint8_t> out(offset, 0);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<std::uint32_t>(offset + imageSize));
  Put32(out, 10, static_cast<std::uint32_t>(offset));
  Put32(out, 14, static_cast<std::uint32_t>(infoSize));
  Put32(out, 18, static_cast<std::uint32_t>(picture.Width()));
  Put32(out, 22, static_cast<std::uint32_t>(picture.Height()));
  Put16(out, 26, 1);
  Put16(out, 28, static_cast<std::uint32_t>(l.bitsPerPixel));
  // 3 is BI_BITFIELDS, which makes readers look for the masks; 0 is BI_RGB.
  Put32(out, 30, bitFields ? 3u : 0u);
  Put32(out, 34, static_cast<std::uint32_t>(imageSize));
  Put32(out, 46, static_cast<std::uint32_t>(colours));
  if (bitFields) {
    const std::size_t at = 54;  // right after the first 40 bytes of either header
    for (std::size_t i = 0; i < (alpha ? 4u : 3u); ++i) Put32(out, at + 4 * i, l.masks[i]);
    if (alpha) Put32(out, 70, 0x57696E20u);  // 'Win ': the system's colour space
  }
  std::size_t at = 14 + infoSize + maskBytes;
  for (std::size_t i = 0; i < colours; ++i, at += 4) {
    const Colour c = l.palette.entries[i];
    // Palette entries are stored blue first, while Colour keeps red in its low byte.
    out[at] = static_cast<std::uint8_t>(BlueOf(c));
    out[at + 1] = static_cast<std::uint8_t>(GreenOf(c));
    out[at + 2] = static_cast<std::uint8_t>(RedOf(c));
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Picture& picture) {
  if (picture.Empty()) return {};
  std::vector<std::uint8_t> out = EncodeHead(picture);
  const std::size_t stride = picture.Stride();
  out.reserve(out.size() + stride * static_cast<std::size_t>(picture.Height()));
  for (int y = picture.Height() - 1; y >= 0; --y) out.insert(out.end(), picture.Row(y), picture.Row(y) + stride);
  return out;
}

void WriteBmpFile(const std::string& path, const Picture& picture, FileKind kind) {
  WriteFileInPieces(
      path,
      [&picture](const PutBytes& put) {
    // Nothing is put, yet the write still completes, so the target becomes a file of zero bytes.
    if (picture.Empty()) return;
    put(EncodeHead(picture));
    // Rows go bottom-up, gathered into pieces of a few hundred kilobytes.
    constexpr std::size_t kPiece = std::size_t{256} << 10;
    const std::size_t stride = picture.Stride();
    std::vector<std::uint8_t> piece;
    // A row longer than kPiece still fits, so the vector never grows and its capacity can serve as
    // the flush limit below.
    piece.reserve(std::max(kPiece, stride));
    for (int y = picture.Height() - 1; y >= 0; --y) {
      if (piece.size() + stride > piece.capacity()) {
        put(piece);
        piece.clear();
      }
      piece.insert(piece.end(), picture.Row(y), picture.Row(y) + stride);
    }
    // The loop flushes only before adding a row, so the last rows are still waiting here.
    put(piece);
      },
      kind);
}

}  // namespace imaging
