#include "palette.h"

#include <array>
#include <limits>

namespace imaging {

namespace {

constexpr int kCubeStep = 51;
constexpr int kGreyCount = 40;

Palette MakeHalftone() {
  Palette p;
  p.entries.reserve(256);
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        p.entries.push_back(MakeColour(r * kCubeStep, g * kCubeStep, b * kCubeStep));
  for (int k = 1; k <= kGreyCount; ++k) {
    const int v = (255 * k + 20) / 41;  // round(255*k/41)
    p.entries.push_back(MakeColour(v, v, v));
  }
  return p;
}

int Distance(Colour a, Colour b) {
  const int dr = int(RedOf(a)) - int(RedOf(b));
  const int dg = int(GreenOf(a)) - int(GreenOf(b));
  const int db = int(BlueOf(a)) - int(BlueOf(b));
  return dr * dr + dg * dg + db * db;
}

std::uint8_t BruteForce(const Palette& palette, Colour colour) {
  int best = std::numeric_limits<int>::max();
  std::size_t bestIndex = 0;
  for (std::size_t i = 0; i < palette.entries.size() && i < 256; ++i) {
    const int d = Distance(palette.entries[i], colour);
    if (d < best) {
      best = d;
      bestIndex = i;
    }
  }
  return static_cast<std::uint8_t>(bestIndex);
}

std::uint8_t NearestBlackWhite(Colour c) {
  const int r = int(RedOf(c)), g = int(GreenOf(c)), b = int(BlueOf(c));
  const int toBlack = r * r + g * g + b * b;
  const int toWhite = (255 - r) * (255 - r) + (255 - g) * (255 - g) + (255 - b) * (255 - b);
  return toWhite < toBlack ? 1 : 0;
}

// The squared distance splits by channel, so the nearest cube entry rounds each channel
// to its nearest level; the nearest grey is the one nearest to the channels' mean. The
// better of these two candidates is the nearest entry of the whole palette.
std::uint8_t NearestHalftone(Colour c) {
  static const std::array<std::uint8_t, 256> level = [] {
    std::array<std::uint8_t, 256> t{};
    for (int v = 0; v < 256; ++v) t[v] = static_cast<std::uint8_t>((v + kCubeStep / 2) / kCubeStep);
    return t;
  }();
  const Palette& p = HalftonePalette();
  const int cube = level[RedOf(c)] * 36 + level[GreenOf(c)] * 6 + level[BlueOf(c)];
  int best = Distance(p.entries[cube], c);
  int bestIndex = cube;
  // Greys nearest to the mean: check the two ramp entries around it.
  const int sum = int(RedOf(c) + GreenOf(c) + BlueOf(c));
  const int k = (sum * 41) / (255 * 3);  // ramp position at or below the mean
  for (int j = k - 1; j <= k + 1; ++j) {
    if (j < 1 || j > kGreyCount) continue;
    const int index = 215 + j;
    const int d = Distance(p.entries[index], c);
    if (d < best || (d == best && index < bestIndex)) {
      best = d;
      bestIndex = index;
    }
  }
  return static_cast<std::uint8_t>(bestIndex);
}

}  // namespace

const Palette& BlackWhitePalette() {
  static const Palette p{{kBlack, kWhite}};
  return p;
}

const Palette& HalftonePalette() {
  static const Palette p = MakeHalftone();
  return p;
}

std::uint8_t NearestIndex(const Palette& palette, Colour colour) {
  colour &= 0xFFFFFFu;
  if (palette == BlackWhitePalette()) return NearestBlackWhite(colour);
  if (palette == HalftonePalette()) return NearestHalftone(colour);
  return BruteForce(palette, colour);
}

NearestFinder::NearestFinder(const Palette& palette) : palette_(palette) {
  if (palette == BlackWhitePalette()) {
    kind_ = Kind::BlackWhite;
  } else if (palette == HalftonePalette()) {
    kind_ = Kind::Halftone;
  } else {
    kind_ = Kind::Other;
  }
}

std::uint8_t NearestFinder::operator()(Colour colour) {
  colour &= 0xFFFFFFu;
  if (colour == lastColour_) return lastIndex_;
  lastColour_ = colour;
  switch (kind_) {
    case Kind::BlackWhite: return lastIndex_ = NearestBlackWhite(colour);
    case Kind::Halftone: return lastIndex_ = NearestHalftone(colour);
    case Kind::Other: break;
  }
  if (cacheKey_.empty()) {
    cacheKey_.assign(4096, 0xFFFFFFFFu);
    cacheValue_.assign(4096, 0);
  }
  const std::size_t slot = (colour * 2654435761u) >> 20;
  if (cacheKey_[slot] != colour) {
    cacheKey_[slot] = colour;
    cacheValue_[slot] = BruteForce(palette_, colour);
  }
  return lastIndex_ = cacheValue_[slot];
}

}  // namespace imaging
