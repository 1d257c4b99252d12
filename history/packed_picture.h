// A picture kept small: its rows deflated at the fastest level (a screenshot takes 10 to
// 50 times less), its format, palette and pen kept as they were. The rows go in bands,
// each deflated on its own, so that packing and unpacking share the processor's cores.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/picture.h"

namespace history {

class PackedPicture {
 public:
  explicit PackedPicture(const imaging::Picture& picture);
  // The picture exactly as it was packed.
  imaging::Picture Unpack() const;
  std::size_t Bytes() const;

 private:
  imaging::Picture shape_;  // format, layout, pen; no pixels
  int width_ = 0, height_ = 0;
  std::vector<std::vector<std::uint8_t>> bands_;  // each band's rows, deflated
};

}  // namespace history
