// The grabs on Windows: a block transfer from the screen's or the window's device
// context into a 32-bit section, which becomes the picture.
#pragma once
#include "capture/grabber.h"

namespace capture {

class GdiGrabber : public Grabber {
 public:
  imaging::Picture CopiarPantalla() override;
  imaging::Picture CopiarObjeto() override;
};

}  // namespace capture
