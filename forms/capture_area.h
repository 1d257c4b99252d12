// Which part of the virtual screen each kind of capture takes, decided from what the
// desktop says at the moment of the grab, and the grab of that part.
#pragma once
#include <vector>

#include "capture/grabber.h"
#include "imaging/picture.h"
#include "platform/desktop.h"

// The items of "Tipo de captura:", in their order.
// "Region o ventana" grabs what "Todas las pantallas" grabs, and the user chooses on it;
// "Con desplazamiento" as well, and then the part chosen is scrolled and stitched.
enum class TipoCaptura {
  PantallaCompleta,
  ObjetoBajoElRaton,
  TodasLasPantallas,
  PantallaDelRaton,
  RegionOVentana,
  ConDesplazamiento
};

struct AreaDeCaptura {
  imaging::Rect area;                  // what is grabbed; empty for nothing
  std::vector<imaging::Rect> visible;  // the parts of it that monitors show
  bool operator==(const AreaDeCaptura&) const = default;
};

// The primary monitor alone, as the whole-screen captures and the sequences take it.
AreaDeCaptura AreaPantallaPrincipal(platform::Desktop& desktop);
AreaDeCaptura AreaSegunTipo(TipoCaptura tipo, platform::Desktop& desktop);

// The area's pixels as the screen shows them; black where no monitor shows any.
imaging::Picture Capturar(const AreaDeCaptura& area, capture::Grabber& grabber);
