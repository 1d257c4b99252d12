// libFuzzer target: the JPEG reader either decodes or fails with libjpeg's message.
#include <cstdint>
#include <span>

#include "imaging/imaging_error.h"
#include "imaging/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    (void)imaging::DecodeJpeg(std::span(data, size));
  } catch (const imaging::ImagingError&) {
  }
  return 0;
}
