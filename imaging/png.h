// PNG: reading every colour type and depth (libspng), writing a picture's pixels exactly
// with per-row filters and libdeflate's compression.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "picture.h"

namespace imaging {

// 24 bits whatever the file holds: alpha and transparent entries are laid over white, as
// picture viewers show them, and 16-bit samples round to 8; gamma and colour profiles
// are not applied. Fails with "PNG image is not valid: <reason>".
Picture DecodePng(std::span<const std::uint8_t> data);

// A 1-bit, 2-bit, 4-bit or 8-bit picture as a palette PNG of that depth, any other as
// 8-bit RGB; no alpha, no gamma. A picture of 0 width or height gives no bytes at all.
std::vector<std::uint8_t> EncodePng(const Picture& picture);
// The same into `out`, replacing what it held and using its memory again.
void EncodePng(const Picture& picture, std::vector<std::uint8_t>& out);

}  // namespace imaging
