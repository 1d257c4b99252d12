// A choice on the frozen screen: every monitor grabbed and frozen under the user's
// pointer, and the region the user took of it. Each command that asks for one decides
// what to do with what was taken.
#pragma once
#include <optional>

#include "capture/grabber.h"
#include "imaging/picture.h"
#include "imaging/rect.h"
#include "platform/desktop.h"

struct Eleccion {
  imaging::Picture captura;  // every monitor, as it was frozen
  imaging::Rect region;      // what was taken, in the capture's pixels
};

// None when the user gave it up.
std::optional<Eleccion> ElegirEnPantallaCongelada(platform::Desktop& desktop, capture::Grabber& grabber);
