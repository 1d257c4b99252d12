// The two grabs a capture is made of. Each returns a new picture in device format.
#pragma once
#include "imaging/picture.h"

namespace capture {

class Grabber {
 public:
  virtual ~Grabber() = default;
  // The whole primary screen, from its top-left corner.
  virtual imaging::Picture CopiarPantalla() = 0;
  // The innermost window under the pointer (a control when the pointer is over one),
  // frame, caption and menu bar included.
  virtual imaging::Picture CopiarObjeto() = 0;
};

}  // namespace capture
