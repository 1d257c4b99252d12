// A pixelation that cannot be read back: blocks of at least 12 by 12 pixels, larger for a
// large area, their edges jittered, each the colour of a pixel drawn from anywhere in the
// area, with noise, all from the system's cryptographic generator. No block's colour
// depends on what lies under that block, so a dictionary of guesses, each pixelated on
// the very grid shown, ranks the truth no better than chance, and the text's extent is
// not shown.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "imaging/picture.h"

namespace marks {

// Fills bytes with cryptographically random values.
using RandomFill = std::function<void(std::uint8_t* bytes, std::size_t count)>;

// The side of the blocks for an area of that size, before their edges are jittered.
int BlockSide(int width, int height);
// Where the blocks along a side of `length` begin, and the end: evenly spread at `side`,
// each inner edge pushed on by up to a third of it, so that every block is at least two
// thirds of `side` (and `side` is at least 18: at least 12).
std::vector<int> BlockEdges(int length, int side, const RandomFill& random);
// The picture pixelated, as a 32-bit picture of its size. Noise of up to ±12 on each
// channel of a block and ±3 on each pixel; an area of one colour gets none, so a plain
// background stays plain.
std::shared_ptr<const imaging::Picture> Pixelated(const imaging::Picture& picture, const RandomFill& random);

}  // namespace marks
