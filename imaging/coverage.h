// How much of each pixel a shape covers, 0 to 255: what text drawn by the system's
// fonts leaves, to be blended in any colour.
#pragma once
#include <cstdint>
#include <vector>

namespace imaging {

struct Coverage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> values;  // rows top first, `width` each
};

}  // namespace imaging
