#include "palette.h"

#include "wide_rows.h"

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
// better of these two candidates is the nearest entry of the whole palette (the cube
// wins a tie: its indices are lower). Everything that depends on one channel or on the
// channels' sum is looked up.
struct HalftoneTables {
  std::array<std::uint8_t, 256> level{};      // the channel's nearest cube level
  std::array<int, 256> levelError{};          // squared distance to that level
  std::array<int, 256> square{};
  std::array<std::int32_t, 766> rampIndex{};  // by channel sum: the nearest ramp entry
  std::array<std::int32_t, 766> rampValue{};  // and its value

  HalftoneTables() {
    for (int v = 0; v < 256; ++v) {
      level[v] = static_cast<std::uint8_t>((v + kCubeStep / 2) / kCubeStep);
      levelError[v] = (v - kCubeStep * level[v]) * (v - kCubeStep * level[v]);
      square[v] = v * v;
    }
    // Distance to grey g, less what does not depend on g: 3g^2 - 2gs. Lowest index wins.
    const Palette& p = HalftonePalette();
    for (int sum = 0; sum <= 765; ++sum) {
      int best = std::numeric_limits<int>::max();
      for (int index = 216; index < 256; ++index) {
        const int g = int(RedOf(p.entries[index]));
        const int d = 3 * g * g - 2 * g * sum;
        if (d < best) {
          best = d;
          rampIndex[sum] = index;
          rampValue[sum] = g;
        }
      }
    }
  }
};

const HalftoneTables& Tables() {
  static const HalftoneTables t;
  return t;
}

std::uint8_t NearestHalftone(Colour c) { return HalftoneIndex(RedOf(c), GreenOf(c), BlueOf(c)); }

}  // namespace

namespace {

inline std::uint8_t HalftoneOf(const HalftoneTables& t, unsigned r, unsigned g, unsigned b) {
  const int cube = t.level[r] * 36 + t.level[g] * 6 + t.level[b];
  const int toCube = t.levelError[r] + t.levelError[g] + t.levelError[b];
  const unsigned sum = r + g + b;
  const int grey = t.rampValue[sum];
  const int toGrey = t.square[r] + t.square[g] + t.square[b] - 2 * grey * int(sum) + 3 * grey * grey;
  return static_cast<std::uint8_t>(toGrey < toCube ? t.rampIndex[sum] : cube);
}

}  // namespace

std::uint8_t HalftoneIndex(unsigned r, unsigned g, unsigned b) { return HalftoneOf(Tables(), r, g, b); }

void HalftoneRow(const std::uint8_t* bgr, int step, std::uint8_t* out, int count) {
  const HalftoneTables& t = Tables();
  int i = 0;
  if (step == 4 && WideRows()) {
    i = wide::HalftoneRow32(reinterpret_cast<const std::uint32_t*>(bgr), out, count, t.rampValue.data(),
                            t.rampIndex.data());
    bgr += step * i;
  }
  // Screens run long stretches of one colour: a pixel like the one before takes its answer.
  unsigned last = 0xFFFFFFFFu;
  std::uint8_t answer = 0;
  for (; i < count; ++i, bgr += step) {
    const unsigned colour = bgr[0] | unsigned{bgr[1]} << 8 | unsigned{bgr[2]} << 16;
    if (colour != last) {
      last = colour;
      answer = HalftoneOf(t, bgr[2], bgr[1], bgr[0]);
    }
    out[i] = answer;
  }
}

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
