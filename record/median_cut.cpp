/*
 * Reduces counted colours to a small palette and finds the entry nearest a given colour. MedianCut
 * works on one array of colours in which each box is an index range, so splitting a box reorders
 * its own range and leaves the others valid. Measure says how far a box strays and Cut where to
 * split it; when the boxes are enough, colours change owner and means are recomputed in turn, and
 * the palette is averaged from the final owners. NearestKept puts a table of past answers in front
 * of the full search in Nearest.
 */
#include "median_cut.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace record {

namespace {

// sRGB's curve undone, for each of its 256 steps.
const std::array<float, 256>& Linear() {
  // Built on the first call and shared by later ones; the language lets only one thread build it.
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

// Rounds of settling after the cuts: the first few move the entries most.
constexpr int kRounds = 3;

// The count is a double so that weighted squares add up without integer overflow.
struct Colour {
  std::uint32_t rgb;
  double count;
  std::array<double, 3> lab;
};

// A box of colours[from, to): how far its pixels stray from their mean along each axis
// (their weighted squared distances), and the whole.
struct Box {
  std::size_t from, to;
  std::array<double, 3> spread{};
  double total = 0;
};

// The spread comes from sums alone: weighted squares less the squared sum over the count. Values 0
// (three pixels) and 10 (one) give 100 - 10 * 10 / 4 = 75.
Box Measure(const std::vector<Colour>& colours, std::size_t from, std::size_t to) {
  Box box{from, to};
  double n = 0;
  std::array<double, 3> sum{}, squares{};
  for (std::size_t i = from; i < to; ++i) {
    n += colours[i].count;
    for (std::size_t k = 0; k < 3; ++k) {
      sum[k] += colours[i].count * colours[i].lab[k];
      squares[k] += colours[i].count * colours[i].lab[k] * colours[i].lab[k];
    }
  }
  // Rounding can bring the difference just below zero, hence the max.
  for (std::size_t k = 0; k < 3; ++k) box.spread[k] = std::max(0.0, squares[k] - sum[k] * sum[k] / n);
  // A single colour gets exactly 0, not a rounding residue, so it is never chosen for a cut that
  // would leave one half empty.
  box.total = to - from > 1 ? box.spread[0] + box.spread[1] + box.spread[2] : 0;
  return box;
}

// Where the box sorted along `axis` is cut so that the two halves stray least along it.
std::size_t Cut(const std::vector<Colour>& colours, const Box& box, std::size_t axis) {
  double n = 0, sum = 0, squares = 0;
  for (std::size_t i = box.from; i < box.to; ++i) {
    const double v = colours[i].lab[axis];
    n += colours[i].count, sum += colours[i].count * v, squares += colours[i].count * v * v;
  }
  // The right half is the totals less the left, so one pass tries each cut. Values 0, 10 and 100,
  // one pixel each, stray 4050 when cut after the first and 50 after the second: the second wins.
  double leftN = 0, leftSum = 0, leftSquares = 0, least = INFINITY;
  std::size_t cut = box.from + 1;
  // Stops one short of the end, so the right half keeps at least one colour.
  for (std::size_t i = box.from; i + 1 < box.to; ++i) {
    const double v = colours[i].lab[axis];
    leftN += colours[i].count, leftSum += colours[i].count * v, leftSquares += colours[i].count * v * v;
    const double rightN = n - leftN, rightSum = sum - leftSum;
    const double stray = leftSquares - leftSum * leftSum / leftN + (squares - leftSquares) - rightSum * rightSum / rightN;
    if (stray < least) least = stray, cut = i + 1;
  }
  return cut;
}

// Squared, as it is only compared with others of its kind.
double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  const double dl = a[0] - b[0], da = a[1] - b[1], db = a[2] - b[2];
  return dl * dl + da * da + db * db;
}

}  // namespace

// Linear light is mixed into three responses, their cube roots into the Lab axes. White comes out
// as 1000, 0, 0 and black as 0, 0, 0.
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
  // The same colours in any order make the same palette.
  std::sort(counted.begin(), counted.end());
  std::vector<Colour> colours;
  colours.reserve(counted.size());
  for (const auto& [rgb, count] : counted) {
    const Lab lab = LabOf(rgb);
    colours.push_back({rgb, static_cast<double>(count), {static_cast<double>(lab.l), static_cast<double>(lab.a), static_cast<double>(lab.b)}});
  }
  std::vector<Box> boxes{Measure(colours, 0, colours.size())};
  while (static_cast<int>(boxes.size()) < most) {
    const auto worst = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.total < b.total; });
    if (worst->total <= 0) break;  // every box one colour
    // A copy, since the box's own place is overwritten with the left half while its old end is
    // still needed for the right.
    const Box box = *worst;
    const std::size_t axis = static_cast<std::size_t>(std::max_element(box.spread.begin(), box.spread.end()) - box.spread.begin());
    std::sort(colours.begin() + static_cast<std::ptrdiff_t>(box.from), colours.begin() + static_cast<std::ptrdiff_t>(box.to),
              [&](const Colour& a, const Colour& b) { return a.lab[axis] < b.lab[axis]; });
    const std::size_t cut = Cut(colours, box, axis);
    *worst = Measure(colours, box.from, cut);
    // Comes after the write through `worst`, because growing the vector may invalidate that
    // iterator.
    boxes.push_back(Measure(colours, cut, box.to));
  }

  // Each box's mean, then rounds of settling.
  const std::size_t k = boxes.size();
  std::vector<std::array<double, 3>> means(k);
  // Indexed like `colours`, which must not be reordered from here on.
  std::vector<std::size_t> owner(colours.size());
  for (std::size_t b = 0; b < k; ++b) {
    double n = 0;
    std::array<double, 3> sum{};
    for (std::size_t i = boxes[b].from; i < boxes[b].to; ++i) {
      owner[i] = b;
      n += colours[i].count;
      for (std::size_t c = 0; c < 3; ++c) sum[c] += colours[i].count * colours[i].lab[c];
    }
    for (std::size_t c = 0; c < 3; ++c) means[b][c] = sum[c] / n;
  }
  for (int round = 0; round < kRounds && k > 1; ++round) {
    for (std::size_t i = 0; i < colours.size(); ++i) {
      // Starts from the present owner, so a tie does not move the colour.
      double nearest = Distance(colours[i].lab, means[owner[i]]);
      for (std::size_t b = 0; b < k; ++b) {
        const double d = Distance(colours[i].lab, means[b]);
        if (d < nearest) nearest = d, owner[i] = b;
      }
    }
    // Three weighted sums and, last, the weight. An entry left with no weight keeps its old mean,
    // which avoids dividing by zero and lets it win colours in a later round.
    std::vector<std::array<double, 4>> sums(k, {0, 0, 0, 0});
    for (std::size_t i = 0; i < colours.size(); ++i) {
      auto& s = sums[owner[i]];
      for (std::size_t c = 0; c < 3; ++c) s[c] += colours[i].count * colours[i].lab[c];
      s[3] += colours[i].count;
    }
    for (std::size_t b = 0; b < k; ++b)
      if (sums[b][3] > 0)
        for (std::size_t c = 0; c < 3; ++c) means[b][c] = sums[b][c] / sums[b][3];
  }

  // The entries in RGB, each the mean of its colours.
  std::vector<std::array<double, 4>> rgb(k, {0, 0, 0, 0});
  for (std::size_t i = 0; i < colours.size(); ++i) {
    auto& s = rgb[owner[i]];
    // Shifts of 16, 8 and 0 pick out red, green and blue.
    for (std::size_t c = 0; c < 3; ++c) s[c] += colours[i].count * static_cast<double>((colours[i].rgb >> (16 - 8 * c)) & 0xFF);
    s[3] += colours[i].count;
  }
  std::vector<std::uint32_t> palette;
  for (const auto& s : rgb) {
    if (s[3] <= 0) continue;  // an entry that lost all its colours
    std::uint32_t c = 0;
    // Red goes in first and ends up highest: means of 255, 128.4 and 0 make 0xFF8000.
    for (std::size_t ch = 0; ch < 3; ++ch) c = c << 8 | static_cast<std::uint32_t>(std::clamp(std::lround(s[ch] / s[3]), 0L, 255L));
    palette.push_back(c);
  }
  return palette;
}

// The first of equally near entries wins; an empty palette gives 0.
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

namespace {
constexpr int kKeptBits = 16;
// No colour with its entry (entries are below 255), though its top bytes are white's.
constexpr std::uint32_t kNothingKept = 0xFFFFFFFFu;
}  // namespace

// Only a reference to the palette is held: it must outlive this object and stay unchanged, or kept
// answers go stale.
NearestKept::NearestKept(const std::vector<Lab>& palette) : palette_(palette), kept_(std::size_t{1} << kKeptBits, kNothingKept) {}

int NearestKept::operator()(std::uint32_t rgb) {
  // The product wraps at 32 bits and its top 16 choose the slot.
  std::uint32_t& at = kept_[(rgb * 2654435761u) >> (32 - kKeptBits)];
  // The whole colour is compared, so one sharing the slot is searched afresh and replaces it.
  // Colour 0x102030 with entry 5 is kept as 0x10203005; `rgb` must therefore have its top byte
  // clear.
  if (at == kNothingKept || at >> 8 != rgb) at = rgb << 8 | static_cast<std::uint32_t>(Nearest(palette_, LabOf(rgb)));
  return static_cast<int>(at & 0xFF);
}

}  // namespace record
