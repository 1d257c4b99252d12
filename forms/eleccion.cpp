#include "eleccion.h"

#include <utility>
#include <vector>

#include "capture_area.h"
#include "ui/frozen_screen.h"

namespace {

imaging::Rect RectOf(const platform::ScreenRect& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

std::optional<Eleccion> ElegirEnPantallaCongelada(platform::Desktop& desktop, capture::Grabber& grabber) {
  const AreaDeCaptura todas = AreaSegunTipo(TipoCaptura::RegionOVentana, desktop);
  // The windows as the grab shows them: listed with it, before the frozen screen is up.
  std::vector<imaging::Rect> ventanas;
  for (const platform::ScreenRect& w : desktop.TopWindows()) ventanas.push_back(RectOf(w));
  imaging::Picture grab = Capturar(todas, grabber);
  std::vector<imaging::Rect> monitores;
  for (const platform::ScreenRect& m : todas.visible) monitores.push_back(RectOf(m));
  const platform::ScreenPoint raton = desktop.Pointer();
  const ui::Point origen{todas.area.left, todas.area.top};
  ui::FrozenScreen pantalla(grab, origen, std::move(monitores), std::move(ventanas), {raton.x, raton.y});
  if (!pantalla.Execute()) return std::nullopt;
  const imaging::Rect r = *pantalla.Taken();
  return Eleccion{std::move(grab), {r.left - origen.x, r.top - origen.y, r.right - origen.x, r.bottom - origen.y}};
}
