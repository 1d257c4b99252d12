// A palette of at most `most` colours for a set of colours and how often each occurs: the
// colours split by median cut along the axis that spans the most, weighted as the eye
// weighs red, green and blue, each box's colour the mean of what fell in it. For frames
// of more colours than a GIF's palette holds.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace record {

// Colours as 0xRRGGBB.
std::vector<std::uint32_t> MedianCut(std::vector<std::pair<std::uint32_t, std::uint32_t>> counted, int most);
// The palette's entry nearest the colour, as the same weights measure it.
int Nearest(const std::vector<std::uint32_t>& palette, std::uint32_t colour);

}  // namespace record
