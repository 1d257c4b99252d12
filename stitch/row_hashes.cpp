#include "row_hashes.h"

#include <cstring>

namespace stitch {

namespace {

// A quick mix over eight bytes at a time: the fingerprints need only tell rows apart,
// and the grabs are our own pixels, not anyone's chosen input.
std::uint64_t Hash(const std::uint8_t* bytes, std::size_t n) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes + i, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  }
  std::uint64_t tail = 0;
  if (i < n) std::memcpy(&tail, bytes + i, n - i);
  h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 32);
}

}  // namespace

int StripsUsed(const imaging::Picture& picture) {
  return picture.GetLayout().bitsPerPixel < 8 || picture.Width() < kStrips ? 1 : kStrips;
}

std::vector<RowHash> HashRows(const imaging::Picture& picture) {
  const int width = picture.Width();
  const int bits = picture.GetLayout().bitsPerPixel;
  const bool whole = StripsUsed(picture) == 1;
  std::array<std::size_t, kStrips + 1> edges{};
  for (int s = 0; s <= kStrips; ++s) {
    const int x = whole ? (s == 0 ? 0 : width) : width * s / kStrips;
    edges[static_cast<std::size_t>(s)] = (static_cast<std::size_t>(x) * static_cast<std::size_t>(bits) + 7) / 8;
  }
  std::vector<RowHash> rows(static_cast<std::size_t>(picture.Height()));
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* row = picture.Row(y);
    RowHash& h = rows[static_cast<std::size_t>(y)];
    for (std::size_t s = 0; s < kStrips; ++s) h[s] = Hash(row + edges[s], edges[s + 1] - edges[s]);
  }
  return rows;
}

}  // namespace stitch
