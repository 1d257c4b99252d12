#include "median_cut.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace record {

namespace {

// sRGB's curve undone, for each of its 256 steps.
const std::array<float, 256>& Linear() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) {
      const float c = static_cast<float>(i) / 255.0f;
      t[static_cast<std::size_t>(i)] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    }
    return t;
  }();
  return table;
}

int Axis(const Lab& c, int k) { return k == 0 ? c.l : k == 1 ? c.a : c.b; }

struct Colour {
  std::uint32_t rgb;
  std::uint32_t count;
  Lab lab;
};

struct Box {
  std::size_t from, to;
  int axis = 0;
  int span = 0;
};

Box Measure(const std::vector<Colour>& colours, std::size_t from, std::size_t to) {
  Box box{from, to};
  for (int k = 0; k < 3; ++k) {
    int low = INT_MAX, high = INT_MIN;
    for (std::size_t i = from; i < to; ++i) {
      low = std::min(low, Axis(colours[i].lab, k));
      high = std::max(high, Axis(colours[i].lab, k));
    }
    if (high - low > box.span) box.span = high - low, box.axis = k;
  }
  return box;
}

}  // namespace

Lab LabOf(std::uint32_t rgb) {
  const auto& lin = Linear();
  const float r = lin[(rgb >> 16) & 0xFF], g = lin[(rgb >> 8) & 0xFF], b = lin[rgb & 0xFF];
  const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
  const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
  const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
  return {static_cast<int>(std::lround(1000.0f * (0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s))),
          static_cast<int>(std::lround(1000.0f * (1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s))),
          static_cast<int>(std::lround(1000.0f * (0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s)))};
}

std::vector<std::uint32_t> MedianCut(std::vector<std::pair<std::uint32_t, std::uint32_t>> counted, int most) {
  if (counted.empty() || most <= 0) return {};
  std::vector<Colour> colours;
  colours.reserve(counted.size());
  for (const auto& [rgb, count] : counted) colours.push_back({rgb, count, LabOf(rgb)});
  std::vector<Box> boxes{Measure(colours, 0, colours.size())};
  while (static_cast<int>(boxes.size()) < most) {
    const auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.span < b.span; });
    if (widest->span == 0) break;  // every box one colour
    const Box box = *widest;
    const auto first = colours.begin() + static_cast<std::ptrdiff_t>(box.from);
    const auto last = colours.begin() + static_cast<std::ptrdiff_t>(box.to);
    std::sort(first, last, [&](const Colour& a, const Colour& b) { return Axis(a.lab, box.axis) < Axis(b.lab, box.axis); });
    // At the median of the pixels, so that the colours most seen get the finest boxes.
    std::uint64_t total = 0, half = 0;
    for (auto i = first; i != last; ++i) total += i->count;
    std::size_t cut = box.from + 1;
    for (std::size_t i = box.from; i + 1 < box.to; ++i) {
      half += colours[i].count;
      cut = i + 1;
      if (half * 2 >= total) break;
    }
    *widest = Measure(colours, box.from, cut);
    boxes.push_back(Measure(colours, cut, box.to));
  }
  std::vector<std::uint32_t> palette;
  for (const Box& box : boxes) {
    std::array<std::uint64_t, 3> sum{};
    std::uint64_t n = 0;
    for (std::size_t i = box.from; i < box.to; ++i) {
      for (int k = 0; k < 3; ++k)
        sum[static_cast<std::size_t>(k)] += static_cast<std::uint64_t>((colours[i].rgb >> (16 - 8 * k)) & 0xFF) * colours[i].count;
      n += colours[i].count;
    }
    std::uint32_t c = 0;
    for (int k = 0; k < 3; ++k) c = (c << 8) | static_cast<std::uint32_t>((sum[static_cast<std::size_t>(k)] + n / 2) / n);
    palette.push_back(c);
  }
  return palette;
}

int Nearest(const std::vector<Lab>& palette, const Lab& colour) {
  int best = 0;
  long long nearest = LLONG_MAX;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const long long dl = palette[i].l - colour.l, da = palette[i].a - colour.a, db = palette[i].b - colour.b;
    const long long d = dl * dl + da * da + db * db;
    if (d < nearest) nearest = d, best = static_cast<int>(i);
  }
  return best;
}

}  // namespace record
