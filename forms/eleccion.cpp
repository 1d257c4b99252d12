/*
 * Runs a choice on a frozen grab of the screen for three callers that differ in what the hover
 * outlines, the prompt and the form of the answer. Each passes through Elegir, which measures the
 * area, grabs it, shows it and waits for Execute. Giving up comes back as nullopt and is handed on
 * unchanged. Only the first caller keeps the grabbed picture; the other two return the rectangle
 * alone.
 */
#include "eleccion.h"

#include <string>
#include <utility>

#include "capture_area.h"
#include "ui/frozen_screen.h"

namespace {

struct Congelada {
  imaging::Picture captura;
  imaging::Rect taken;  // in the screen's pixels
  imaging::Point origen;
};

// `partes`: what the hover outlines, listed with the grab, before the frozen screen is up.
std::optional<Congelada> Elegir(platform::Desktop& desktop, capture::Grabber& grabber, platform::Clipboard& portapapeles,
                                std::vector<imaging::Rect> partes, const std::string& pregunta,
                                const std::optional<imaging::Rect>& dibujada = std::nullopt) {
  const AreaDeCaptura todas = AreaSegunTipo(TipoCaptura::RegionOVentana, desktop);
  imaging::Picture grab = Capturar(todas, grabber);
  // Can be negative: a monitor left of the primary one may put the corner at (-1920, 0).
  const imaging::Point origen{todas.area.left, todas.area.top};
  ui::FrozenScreen pantalla(grab, origen, todas.visible, std::move(partes), desktop.Pointer());
  pantalla.SetPrompt(pregunta);
  if (dibujada) pantalla.SetRegion(*dibujada);
  // The reference captured here is good for as long as `pantalla` lives, since the caller's
  // clipboard outlives this call.
  pantalla.SetCopier([&portapapeles](const std::string& colour) { return portapapeles.PutText(colour); });
  if (!pantalla.Execute()) return std::nullopt;
  return Congelada{std::move(grab), *pantalla.Taken(), origen};
}

}  // namespace

std::optional<Eleccion> ElegirEnPantallaCongelada(platform::Desktop& desktop, capture::Grabber& grabber,
                                                  platform::Clipboard& portapapeles,
                                                  const std::optional<imaging::Rect>& dibujada) {
  std::optional<Congelada> c = Elegir(desktop, grabber, portapapeles, desktop.TopWindows(), {}, dibujada);
  if (!c) return std::nullopt;
  const imaging::Rect& r = c->taken;
  const imaging::Point o = c->origen;
  // Screen pixels less the origin give the capture's pixels: with the origin at -1920, a left edge
  // of -1820 becomes 100. `r` stays readable after the move, which takes only `captura`.
  return Eleccion{std::move(c->captura), {r.left - o.x, r.top - o.y, r.right - o.x, r.bottom - o.y}, r};
}

std::optional<imaging::Rect> ElegirZonaEnPantalla(platform::Desktop& desktop, capture::Grabber& grabber,
                                                  platform::Clipboard& portapapeles) {
  std::optional<Congelada> c = Elegir(desktop, grabber, portapapeles, desktop.TopWindows(), {});
  if (!c) return std::nullopt;
  return c->taken;
}

std::optional<imaging::Rect> ElegirParteQueSeDesplaza(platform::Desktop& desktop, platform::Scrolling& scrolling,
                                                      capture::Grabber& grabber, platform::Clipboard& portapapeles) {
  std::optional<Congelada> c =
      Elegir(desktop, grabber, portapapeles, scrolling.ScrollableParts(), kEligeLoQueSeDesplaza);
  if (!c) return std::nullopt;
  return c->taken;
}
