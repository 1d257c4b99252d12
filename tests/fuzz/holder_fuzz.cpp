// libFuzzer target: the picture holder's loading. The first byte picks the file name's
// extension; the rest is the file. Whatever loads must then show and convert safely.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/imaging_error.h"
#include "imaging/picture_holder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const std::array<const char*, 8> kNames = {"a.bmp", "a.BMP", "a.jpg", "a.jpeg",
                                                    "a.ico", "a.wmf", "a.png", "a"};
  const std::string name = kNames[data[0] % kNames.size()];
  imaging::PictureHolder holder;
  try {
    holder.LoadFromBytes(name, std::vector<std::uint8_t>(data + 1, data + size));
    if (const imaging::Picture* shown = holder.Shown()) {
      (void)shown->GetPixel(shown->Width() - 1, shown->Height() - 1);
      imaging::Picture copy;
      copy.Assign(*shown);
    }
    (void)holder.Surface(4, 4);
  } catch (const imaging::ImagingError&) {
  }
  return 0;
}
