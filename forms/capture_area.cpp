/*
 * Turns a kind of capture into a rectangle of the desktop and the parts of it that monitors show,
 * then grabs that rectangle. Choosing and grabbing are separate steps joined by AreaDeCaptura: its
 * visible parts stay in desktop coordinates until Capturar shifts them to the picture's own and
 * has the rest blackened.
 */
#include "capture_area.h"

#include <algorithm>

#include "imaging/uncovered.h"

namespace {

using imaging::Rect;

// What the monitors show of the area.
std::vector<Rect> VisibleParts(const Rect& area, const std::vector<platform::Monitor>& monitors) {
  std::vector<Rect> parts;
  for (const platform::Monitor& m : monitors) {
    const Rect part = imaging::Intersect(area, m.area);
    if (!part.Empty()) parts.push_back(part);
  }
  return parts;
}

AreaDeCaptura Whole(const Rect& monitor) { return {monitor, {monitor}}; }

AreaDeCaptura TodasLasPantallas(const std::vector<platform::Monitor>& monitors) {
  // Grown from the first monitor, so the list must not be empty.
  Rect all = monitors.front().area;
  for (const platform::Monitor& m : monitors) all = imaging::Union(all, m.area);
  return {all, VisibleParts(all, monitors)};
}

AreaDeCaptura ObjetoBajoElRaton(platform::Desktop& desktop) {
  const auto window = desktop.WindowUnderPointer();
  if (!window) return {};
  const Rect area = platform::AreaToGrab(*window);
  return {area, VisibleParts(area, desktop.Monitors())};
}

}  // namespace

AreaDeCaptura AreaPantallaPrincipal(platform::Desktop& desktop) {
  const std::vector<platform::Monitor> monitors = desktop.Monitors();
  const auto primary =
      std::find_if(monitors.begin(), monitors.end(), [](const platform::Monitor& m) { return m.primary; });
  // With no monitor marked primary, the first one listed stands in.
  return Whole(primary != monitors.end() ? primary->area : monitors.front().area);
}

AreaDeCaptura AreaSegunTipo(TipoCaptura tipo, platform::Desktop& desktop) {
  switch (tipo) {
    case TipoCaptura::PantallaCompleta: return AreaPantallaPrincipal(desktop);
    case TipoCaptura::ObjetoBajoElRaton: return ObjetoBajoElRaton(desktop);
    case TipoCaptura::TodasLasPantallas:
    case TipoCaptura::RegionOVentana:
    case TipoCaptura::ConDesplazamiento: return TodasLasPantallas(desktop.Monitors());
    case TipoCaptura::PantallaDelRaton: return Whole(desktop.MonitorAt(desktop.Pointer()));
  }
  return {};
}

imaging::Picture Capturar(const AreaDeCaptura& area, capture::Grabber& grabber) {
  const Rect& a = area.area;
  if (a.Empty()) return grabber.Copiar({});
  imaging::Picture grab = grabber.Copiar(a);
  if (area.visible.size() == 1 && area.visible.front() == a) return grab;  // all of it is on one monitor
  std::vector<Rect> shown;
  // Monitors {0,0,1920,1080} and {-1280,0,0,1024} give the area {-1280,0,1920,1080}; less its left
  // and top, the parts become {1280,0,3200,1080} and {0,0,1280,1024}, leaving a strip 56 pixels
  // high under the second that no monitor shows.
  for (const Rect& part : area.visible)
    shown.push_back({part.left - a.left, part.top - a.top, part.right - a.left, part.bottom - a.top});
  imaging::BlackenUncovered(grab, shown);
  return grab;
}
