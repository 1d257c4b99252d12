// The grab a capture is made of: a rectangle of the virtual screen, copied as the screen
// shows it. Which rectangle a capture takes is decided by whoever asks.
#pragma once
#include "imaging/picture.h"
#include "imaging/rect.h"

namespace capture {

class Grabber {
 public:
  virtual ~Grabber() = default;
  // The area in virtual-screen pixels (negative left of or above the primary monitor).
  // Returns a new picture of the area's size in device format; an empty area gives an
  // empty picture.
  virtual imaging::Picture Copiar(const imaging::Rect& area) = 0;
  // The same, with the pointer drawn in where the screen shows it and as it shows it
  // (a recording's frames); a grabber that knows no pointer gives the plain grab.
  virtual imaging::Picture CopiarConPuntero(const imaging::Rect& area) { return Copiar(area); }
};

}  // namespace capture
