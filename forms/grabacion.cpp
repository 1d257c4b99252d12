#include "grabacion.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// How often the bar's button is looked at while the run waits for the next tick: a
// person's click holds the button a tenth of a second.
constexpr std::int64_t kVistazo = 20;

}  // namespace

std::string TiempoDeGrabacion(std::int64_t ms) {
  const std::int64_t s = std::max<std::int64_t>(ms, 0) / 1000;
  char text[40];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "Grabando %lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  else
    std::snprintf(text, sizeof text, "Grabando %lld:%02lld", static_cast<long long>(s / 60),
                  static_cast<long long>(s % 60));
  return text;
}

GrabacionHecha GrabarZona(const imaging::Rect& area, const AjustesGrabacion& ajustes, capture::Grabber& grabber,
                      platform::RecordingMarks& marcas, platform::Sleeper& espera, record::Recorder& grabadora) {
  GrabacionHecha hecha;
  const int cuadros = std::clamp(ajustes.cuadros, 1, 1000);
  const std::int64_t inicio = espera.Milliseconds();
  const auto desde = [&] { return espera.Milliseconds() - inicio; };
  std::int64_t tick = 0;  // of the frame being grabbed
  for (;;) {
    const std::int64_t ms = desde();
    imaging::Picture cuadro = ajustes.puntero ? grabber.CopiarConPuntero(area) : grabber.Copiar(area);
    grabadora.Offer(std::move(cuadro), ms);
    ++hecha.grabados;
    // A write that failed or what is recorded gone: the file keeps what it has.
    if (grabadora.Failed() || marcas.Gone()) break;
    marcas.ShowTime(TiempoDeGrabacion(ms));
    // The next tick still ahead; those the grab took are let go.
    const std::int64_t ahora = desde();
    const std::int64_t siguiente = std::max(tick + 1, ahora * cuadros / 1000 + 1);
    hecha.saltados += static_cast<int>(siguiente - tick - 1);
    tick = siguiente;
    const std::int64_t cuando = tick * 1000 / cuadros;
    bool sigue = true;
    for (std::int64_t falta = cuando - desde(); sigue && falta > 0; falta = cuando - desde())
      sigue = espera.Pause(static_cast<int>(std::min(falta, kVistazo))) && !marcas.StopAsked();
    if (!sigue || marcas.StopAsked()) break;
  }
  hecha.ms = desde();
  hecha.grabado = grabadora.Stop(hecha.ms);
  return hecha;
}
