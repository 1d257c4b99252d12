// A channel with its alpha laid over white, as viewers show a picture with transparency
// on a page.
#pragma once
#include <cstdint>

namespace imaging {

inline std::uint8_t OverWhite(unsigned value, unsigned alpha) {
  return static_cast<std::uint8_t>((value * alpha + 255u * (255u - alpha) + 127u) / 255u);
}

}  // namespace imaging
