// A palette of at most `most` colours for a set of colours and how often each occurs,
// made in a perceptual space (Oklab), where equal distances look equally far apart. Boxes
// of colours are cut, the one whose pixels stray most from its mean first, where the two
// halves stray least; a few rounds of moving each colour to its nearest entry and each
// entry to the mean of its colours then settle it. For frames of more colours than a GIF's
// palette holds.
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

// The palette's entry nearest colours that are not in it, for error diffusion, which asks
// of many colours near one another and of most of them again and again: each answer is
// kept, in a table of fixed size where a colour takes the place of another that falls on
// it. The answers are exact: a coarser one, shared by a cell of colours, shows as noise.
class NearestKept {
 public:
  explicit NearestKept(const std::vector<Lab>& palette);
  int operator()(std::uint32_t rgb);

 private:
  const std::vector<Lab>& palette_;
  std::vector<std::uint32_t> kept_;  // the colour, then its entry in the low byte
};

}  // namespace record
