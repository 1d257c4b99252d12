// A palette of at most `most` colours for a set of colours and how often each occurs,
// made in a perceptual space (Oklab), where equal distances look equally far apart: the
// colours split by median cut along the axis that spans the most, each box's colour the
// mean of what fell in it. For frames of more colours than a GIF's palette holds.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace record {

// A colour in Oklab, in thousandths.
struct Lab {
  int l = 0, a = 0, b = 0;
};
Lab LabOf(std::uint32_t rgb);  // 0xRRGGBB

// Colours as 0xRRGGBB.
std::vector<std::uint32_t> MedianCut(std::vector<std::pair<std::uint32_t, std::uint32_t>> counted, int most);
// The palette's entry nearest the colour, in Oklab.
int Nearest(const std::vector<Lab>& palette, const Lab& colour);

}  // namespace record
