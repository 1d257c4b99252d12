// Text drawn by the system's own fonts, in the message font, as grey-level coverage: the
// system's anti-aliasing, never its colour-fringed kind, whose fringes would be saved
// into the picture.
#pragma once
#include <string>

#include "imaging/coverage.h"

namespace platform {

class TextDrawing {
 public:
  virtual ~TextDrawing() = default;
  // The text (UTF-8, lines apart at '\n') with characters of `height` pixels; an empty
  // line keeps its height.
  virtual imaging::Coverage Draw(const std::string& text, int height) = 0;
};

}  // namespace platform
