// The grab on Windows: a block transfer from the screen's device context into a 32-bit
// section, which becomes the picture.
#pragma once
#include "capture/grabber.h"

namespace capture {

class GdiGrabber : public Grabber {
 public:
  imaging::Picture Copiar(const imaging::Rect& area) override;
  imaging::Picture CopiarConPuntero(const imaging::Rect& area) override;
};

}  // namespace capture
