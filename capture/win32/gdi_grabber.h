// The grabs on Windows: a block transfer from the screen's or the window's device
// context into a 32-bit section, which becomes the picture.
#pragma once
#include "capture/grabber.h"
#include "platform/desktop.h"

namespace capture {

class GdiGrabber : public Grabber {
 public:
  // The desktop says where the window under the pointer is.
  explicit GdiGrabber(platform::Desktop& desktop) : desktop_(desktop) {}
  imaging::Picture CopiarPantalla() override;
  imaging::Picture CopiarObjeto() override;

 private:
  platform::Desktop& desktop_;
};

}  // namespace capture
