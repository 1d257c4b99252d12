// JPEG through libjpeg: quality 90 with baseline tables, sequential; decoding at full
// scale with block smoothing, into 24 bits (236 colours in 8 bits on a display of 8 bits
// or fewer). libjpeg's failures become "JPEG error #<message number>".
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "picture.h"

namespace imaging {

// A picture of 0 width or height gives no bytes at all.
std::vector<std::uint8_t> EncodeJpeg(const Picture& picture);
// The same into `out`, replacing what it held; its memory is used again, so that saving
// picture after picture (a capture sequence) needs no fresh memory each time.
void EncodeJpeg(const Picture& picture, std::vector<std::uint8_t>& out);
Picture DecodeJpeg(std::span<const std::uint8_t> data);

}  // namespace imaging
