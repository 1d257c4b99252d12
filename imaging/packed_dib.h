// The clipboard's device-independent bitmap: a BMP file without its 14-byte file header,
// the pixels right after the header, its masks and its palette.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "picture.h"

namespace imaging {

// Any header version, depth, compression and row order the BMP reader takes. An alpha
// channel (given by a mask, in a v4 or v5 header also beside plain 32-bit colours) is laid
// over white into 24 bits, as PNG's is; one where no pixel has any alpha written is taken
// as opaque. Fails with "Bitmap image is not valid" for anything else.
Picture DecodePackedDib(std::span<const std::uint8_t> dib);

// 1-, 4- and 8-bit pictures with their palette, so a 1-bit picture stays 1-bit; every
// other one in 24 bits. An empty picture gives no bytes.
std::vector<std::uint8_t> EncodePackedDib(const Picture& picture);

}  // namespace imaging
