// libFuzzer target: the clipboard's bitmap reader either reads within bounds or refuses,
// and what it reads goes back out and reads the same.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "imaging/imaging_error.h"
#include "imaging/packed_dib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  imaging::Picture read;
  try {
    read = imaging::DecodePackedDib(std::span(data, size));
  } catch (const imaging::ImagingError&) {
    return 0;
  }
  const imaging::Picture back = imaging::DecodePackedDib(imaging::EncodePackedDib(read));
  if (back.Width() != read.Width() || back.Height() != read.Height()) std::abort();
  for (int y = 0; y < read.Height(); ++y)
    for (int x = 0; x < read.Width(); ++x)
      if (back.GetPixel(x, y) != read.GetPixel(x, y)) std::abort();
  return 0;
}
