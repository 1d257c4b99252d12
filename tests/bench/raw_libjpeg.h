// libjpeg-turbo called directly, with nothing of ours around it: the floor our JPEG
// saving and loading are measured against (same pixels, quality 90, same colour space).
#pragma once
#include <cstdint>
#include <vector>

#include "imaging/picture.h"

namespace bench {

// Into `out`, whose memory is used again (as the program's own encoder does).
void RawLibjpegEncode(const imaging::Picture& bgr24, std::vector<std::uint8_t>& out);
void RawLibjpegDecode(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& rgb);

}  // namespace bench
