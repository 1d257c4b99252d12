// A grab's rows as short fingerprints, one for each of a few vertical strips, so that two
// grabs are compared row against row at any offset without touching their pixels again,
// and a strip that changes on its own (a scroll bar's thumb, a caret) can be left out.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "imaging/picture.h"

namespace stitch {

inline constexpr int kStrips = 8;

using RowHash = std::array<std::uint64_t, kStrips>;

// One fingerprint per strip for every row; a picture of fewer than 8 bits a pixel has
// its whole row in the first strip.
std::vector<RowHash> HashRows(const imaging::Picture& picture);
// How many strips hold pixels: all of them, or the first alone.
int StripsUsed(const imaging::Picture& picture);

// The strips a comparison looks at, one bit each.
using StripMask = unsigned;
inline constexpr StripMask kAllStrips = (1u << kStrips) - 1;

inline bool SameRow(const RowHash& a, const RowHash& b, StripMask strips) {
  for (int s = 0; s < kStrips; ++s)
    if ((strips >> s & 1u) && a[static_cast<std::size_t>(s)] != b[static_cast<std::size_t>(s)]) return false;
  return true;
}

}  // namespace stitch
