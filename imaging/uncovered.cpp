/*
 * Walks the picture row by row, reduces the rectangles to that row's sorted, merged spans, and
 * blackens the gaps before, between and after them.
 */
#include "uncovered.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace imaging {

namespace {

// The spans [left, right) of one row that the rectangles cover, in order and merged.
std::vector<std::pair<int, int>> CoveredSpans(const std::vector<Rect>& covered, int y, int width) {
  std::vector<std::pair<int, int>> spans;
  for (const Rect& r : covered) {
    const int left = std::max(r.left, 0), right = std::min(r.right, width);
    if (y >= r.top && y < r.bottom && left < right) spans.emplace_back(left, right);
  }
  std::sort(spans.begin(), spans.end());
  std::vector<std::pair<int, int>> merged;
  for (const auto& span : spans) {
    // Touching spans join too, and the max keeps a nested one from shortening the span: [0, 4),
    // [2, 3), [4, 9) become [0, 9).
    if (!merged.empty() && span.first <= merged.back().second) {
      merged.back().second = std::max(merged.back().second, span.second);
    } else {
      merged.push_back(span);
    }
  }
  return merged;
}

void Blacken(Picture& picture, int y, int from, int to) {
  if (from >= to) return;
  if (picture.GetLayout().bitsPerPixel == 32) {
    // Zeroes whole pixels, the fourth byte included.
    std::memset(picture.Row(y) + 4 * static_cast<std::size_t>(from), 0, 4 * static_cast<std::size_t>(to - from));
    return;
  }
  for (int x = from; x < to; ++x) picture.SetPixel(x, y, kBlack);
}

}  // namespace

void BlackenUncovered(Picture& picture, const std::vector<Rect>& covered) {
  for (int y = 0; y < picture.Height(); ++y) {
    int x = 0;
    for (const auto& [left, right] : CoveredSpans(covered, y, picture.Width())) {
      Blacken(picture, y, x, left);
      x = right;
    }
    // With no spans x is still 0, so the whole row goes black; a last span ending at the width
    // leaves an empty run, which Blacken ignores.
    Blacken(picture, y, x, picture.Width());
  }
}

}  // namespace imaging
