#include "pixelation.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace marks {

namespace {

constexpr int kSmallestBlock = 12;

// Random bytes drawn as needed from the generator, a batch at a time.
class Noise {
 public:
  explicit Noise(const RandomFill& random) : random_(random) {}
  unsigned Byte() {
    if (next_ == batch_.size()) {
      random_(batch_.data(), batch_.size());
      next_ = 0;
    }
    return batch_[next_++];
  }
  // Evenly from 0 to below `count` (at least 1).
  std::uint32_t Below(std::uint32_t count) {
    const std::uint64_t range = std::uint64_t{1} << 32;
    const std::uint64_t limit = range - range % count;  // no value more likely than another
    for (;;) {
      std::uint64_t v = 0;
      for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
      if (v < limit) return static_cast<std::uint32_t>(v % count);
    }
  }
  // Evenly from -most to +most.
  int Within(int most) {
    const unsigned span = 2u * static_cast<unsigned>(most) + 1u;
    const unsigned limit = 256u - 256u % span;  // no value more likely than another
    unsigned b = Byte();
    while (b >= limit) b = Byte();
    return static_cast<int>(b % span) - most;
  }

 private:
  const RandomFill& random_;
  std::vector<std::uint8_t> batch_ = std::vector<std::uint8_t>(4096);
  std::size_t next_ = 4096;
};

std::vector<int> Edges(int length, int side, Noise& noise) {
  const int blocks = std::max(1, length / side);
  const int third = side / 3;
  std::vector<int> edges{0};
  for (int k = 1; k < blocks; ++k)
    edges.push_back(static_cast<int>(static_cast<long long>(k) * length / blocks) + noise.Within(third / 2) + third / 2);
  edges.push_back(length);
  return edges;
}

int Clamp(int v) { return std::clamp(v, 0, 255); }

}  // namespace

std::vector<int> BlockEdges(int length, int side, const RandomFill& random) {
  Noise noise(random);
  return Edges(length, side, noise);
}

int BlockSide(int width, int height) {
  const int grown = static_cast<int>(std::lround(std::sqrt(static_cast<double>(width) * height) / 16));
  return std::max(kSmallestBlock * 3 / 2, grown);
}

namespace {

bool OneColour(const imaging::Picture& picture) {
  const imaging::Colour first = picture.GetPixel(0, 0);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (picture.GetPixel(x, y) != first) return false;
  return true;
}

}  // namespace

std::shared_ptr<const imaging::Picture> Pixelated(const imaging::Picture& picture, const RandomFill& random) {
  const int w = picture.Width(), h = picture.Height();
  auto out = std::make_shared<imaging::Picture>(w, h, imaging::Layout32());
  if (out->Empty()) return out;
  Noise noise(random);
  const int side = BlockSide(w, h);
  const std::vector<int> xs = Edges(w, side, noise), ys = Edges(h, side, noise);
  // Noise on a plain area would only show that it was plain, which its colour shows anyway.
  const bool plain = OneColour(picture);
  const auto noiseOf = [&](int most) { return plain ? 0 : noise.Within(most); };
  for (std::size_t by = 0; by + 1 < ys.size(); ++by)
    for (std::size_t bx = 0; bx + 1 < xs.size(); ++bx) {
      // A pixel from anywhere in the area, not from under the block: the block then carries
      // nothing of what it covers, however many pixelations of it are put side by side.
      const int drawnX = static_cast<int>(noise.Below(static_cast<std::uint32_t>(w)));
      const imaging::Colour c = picture.GetPixel(drawnX, static_cast<int>(noise.Below(static_cast<std::uint32_t>(h))));
      const int colour[3] = {static_cast<int>(imaging::RedOf(c)) + noiseOf(12),
                             static_cast<int>(imaging::GreenOf(c)) + noiseOf(12),
                             static_cast<int>(imaging::BlueOf(c)) + noiseOf(12)};
      for (int y = ys[by]; y < ys[by + 1]; ++y)
        for (int x = xs[bx]; x < xs[bx + 1]; ++x) {
          int v[3];
          for (int k = 0; k < 3; ++k) v[k] = Clamp(colour[k] + noiseOf(3));
          out->SetPixel(x, y, imaging::MakeColour(v[0], v[1], v[2]));
        }
    }
  return out;
}

}  // namespace marks
