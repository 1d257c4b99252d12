#include "median_cut.h"

#include <algorithm>
#include <array>
#include <climits>

namespace record {

namespace {

constexpr std::array<int, 3> kWeight{2, 4, 3};  // red, green, blue: how far apart the eye sees them

int Channel(std::uint32_t c, int k) { return static_cast<int>((c >> (16 - 8 * k)) & 0xFFu); }

struct Box {
  std::size_t from, to;  // in the counted colours
  int axis = 0;
  long long span = 0;  // weighted, along the axis
};

Box Measure(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& counted, std::size_t from, std::size_t to) {
  Box box{from, to};
  for (int k = 0; k < 3; ++k) {
    int low = 255, high = 0;
    for (std::size_t i = from; i < to; ++i) {
      low = std::min(low, Channel(counted[i].first, k));
      high = std::max(high, Channel(counted[i].first, k));
    }
    const long long span = static_cast<long long>(high - low) * kWeight[static_cast<std::size_t>(k)];
    if (span > box.span) box.span = span, box.axis = k;
  }
  return box;
}

}  // namespace

std::vector<std::uint32_t> MedianCut(std::vector<std::pair<std::uint32_t, std::uint32_t>> counted, int most) {
  if (counted.empty() || most <= 0) return {};
  std::vector<Box> boxes{Measure(counted, 0, counted.size())};
  while (static_cast<int>(boxes.size()) < most) {
    const auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.span < b.span; });
    if (widest->span == 0) break;  // every box one colour
    const Box box = *widest;
    const auto first = counted.begin() + static_cast<std::ptrdiff_t>(box.from);
    const auto last = counted.begin() + static_cast<std::ptrdiff_t>(box.to);
    std::sort(first, last, [&](const auto& a, const auto& b) { return Channel(a.first, box.axis) < Channel(b.first, box.axis); });
    // At the median of the pixels, so that the colours most seen get the finest boxes.
    std::uint64_t total = 0, half = 0;
    for (auto i = first; i != last; ++i) total += i->second;
    std::size_t cut = box.from + 1;
    for (std::size_t i = box.from; i + 1 < box.to; ++i) {
      half += counted[i].second;
      cut = i + 1;
      if (half * 2 >= total) break;
    }
    *widest = Measure(counted, box.from, cut);
    boxes.push_back(Measure(counted, cut, box.to));
  }
  std::vector<std::uint32_t> palette;
  for (const Box& box : boxes) {
    std::array<std::uint64_t, 3> sum{};
    std::uint64_t n = 0;
    for (std::size_t i = box.from; i < box.to; ++i) {
      for (int k = 0; k < 3; ++k) sum[static_cast<std::size_t>(k)] += static_cast<std::uint64_t>(Channel(counted[i].first, k)) * counted[i].second;
      n += counted[i].second;
    }
    std::uint32_t c = 0;
    for (int k = 0; k < 3; ++k) c = (c << 8) | static_cast<std::uint32_t>((sum[static_cast<std::size_t>(k)] + n / 2) / n);
    palette.push_back(c);
  }
  return palette;
}

int Nearest(const std::vector<std::uint32_t>& palette, std::uint32_t colour) {
  int best = 0;
  long long nearest = LLONG_MAX;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    long long d = 0;
    for (int k = 0; k < 3; ++k) {
      const long long diff = Channel(palette[i], k) - Channel(colour, k);
      d += diff * diff * kWeight[static_cast<std::size_t>(k)];
    }
    if (d < nearest) nearest = d, best = static_cast<int>(i);
  }
  return best;
}

}  // namespace record
