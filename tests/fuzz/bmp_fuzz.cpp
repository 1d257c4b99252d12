// libFuzzer target: the BMP reader either reads within bounds or refuses.
#include <cstdint>
#include <span>

#include "imaging/bmp.h"
#include "imaging/imaging_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const imaging::Picture p = imaging::DecodeBmp(std::span(data, size));
    (void)imaging::EncodeBmp(p);
  } catch (const imaging::ImagingError&) {
  }
  return 0;
}
