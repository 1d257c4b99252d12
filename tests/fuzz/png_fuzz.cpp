// libFuzzer target: the PNG reader either decodes or fails with its message; a picture it
// gives is written again and must read back the same.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "imaging/imaging_error.h"
#include "imaging/png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const imaging::Picture p = imaging::DecodePng(std::span(data, size));
    if (p.Width() * p.Height() <= 1 << 16) {
      const imaging::Picture again = imaging::DecodePng(imaging::EncodePng(p));
      for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
          if (again.GetPixel(x, y) != p.GetPixel(x, y)) std::abort();
    }
  } catch (const imaging::ImagingError&) {
  }
  return 0;
}
