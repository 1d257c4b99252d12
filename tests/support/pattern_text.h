// Text as the attacker of a redaction would render it: each character its own glyph (a
// grid of 3 by 5 cells lit by the character's own bits), so different strings of the same
// length leave different ink where each character stands.
#pragma once
#include <string>

#include "imaging/coverage.h"

namespace testsupport {

inline imaging::Coverage PatternText(const std::string& text, int height) {
  const int cell = height / 6, glyph = 3 * cell, advance = glyph + cell;
  imaging::Coverage c{static_cast<int>(text.size()) * advance, height, {}};
  c.values.assign(static_cast<std::size_t>(c.width) * c.height, 0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A mix of the character's bits, so neighbouring codes look nothing alike.
    unsigned bits = static_cast<unsigned char>(text[i]) * 2654435761u >> 9;
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col, bits >>= 1)
        if (bits & 1u)
          for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x)
              c.values[static_cast<std::size_t>((cell / 2 + row * cell + y) * c.width + static_cast<int>(i) * advance +
                                                col * cell + x)] = 255;
  }
  return c;
}

}  // namespace testsupport
