#include "eleccion.h"

#include <utility>

#include "capture_area.h"
#include "ui/frozen_screen.h"

std::optional<Eleccion> ElegirEnPantallaCongelada(platform::Desktop& desktop, capture::Grabber& grabber) {
  const AreaDeCaptura todas = AreaSegunTipo(TipoCaptura::RegionOVentana, desktop);
  // The windows as the grab shows them: listed with it, before the frozen screen is up.
  std::vector<imaging::Rect> ventanas = desktop.TopWindows();
  imaging::Picture grab = Capturar(todas, grabber);
  const imaging::Point origen{todas.area.left, todas.area.top};
  ui::FrozenScreen pantalla(grab, origen, todas.visible, std::move(ventanas), desktop.Pointer());
  if (!pantalla.Execute()) return std::nullopt;
  const imaging::Rect r = *pantalla.Taken();
  return Eleccion{std::move(grab), {r.left - origen.x, r.top - origen.y, r.right - origen.x, r.bottom - origen.y}};
}
