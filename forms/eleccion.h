// A choice on the frozen screen: every monitor grabbed and frozen under the user's
// pointer, and the region the user took of it. Each command that asks for one decides
// what to do with what was taken.
#pragma once
#include <optional>

#include "capture/grabber.h"
#include "imaging/picture.h"
#include "imaging/rect.h"
#include "platform/clipboard.h"
#include "platform/desktop.h"
#include "platform/scrolling.h"

struct Eleccion {
  imaging::Picture captura;  // every monitor, as it was frozen
  imaging::Rect region;      // what was taken, in the capture's pixels
  imaging::Rect enPantalla;  // the same, in the screen's pixels
};

// None when the user gave it up. On each, C puts the colour under the pointer on the
// clipboard as text. `dibujada`: a region (in the screen's pixels) drawn already, to be
// taken as it is or adjusted.
std::optional<Eleccion> ElegirEnPantallaCongelada(platform::Desktop& desktop, capture::Grabber& grabber,
                                                  platform::Clipboard& portapapeles,
                                                  const std::optional<imaging::Rect>& dibujada = std::nullopt);

// What a recording takes, in the screen's pixels: a window, a region dragged or the
// monitor clicked over no window. None when the user gave it up.
std::optional<imaging::Rect> ElegirZonaEnPantalla(platform::Desktop& desktop, capture::Grabber& grabber,
                                                  platform::Clipboard& portapapeles);

inline constexpr char kEligeLoQueSeDesplaza[] = "Elija la ventana o la zona que se desplaza. Esc para cancelar";

// The part of the screen a scrolling capture takes, in the screen's pixels: the hover
// outlines the innermost part of a window that scrolls, else the window. None when the
// user gave it up.
std::optional<imaging::Rect> ElegirParteQueSeDesplaza(platform::Desktop& desktop, platform::Scrolling& scrolling,
                                                      capture::Grabber& grabber, platform::Clipboard& portapapeles);
