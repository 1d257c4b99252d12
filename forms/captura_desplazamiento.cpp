#include "captura_desplazamiento.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// A part that repaints at once settles in two pauses (changed, then still); an animated
// scroll in a few more. A program busy elsewhere may take a while to start on the step:
// a part that shows no change is waited for longer before the step counts as unmoved.
constexpr int kPausa = 30;
constexpr int kPausasMaximas = 20;
constexpr int kSinRespuesta = 10;

}  // namespace

CapturaConDesplazamiento::CapturaConDesplazamiento(const imaging::Rect& parte, platform::Scroller& scroller,
                                                   platform::Sleeper& sleeper, capture::Grabber& grabber,
                                                   stitch::Limits limites)
    : CapturaConDesplazamiento(parte, scroller, sleeper, grabber, limites, grabber.Copiar(parte)) {}

CapturaConDesplazamiento::CapturaConDesplazamiento(const imaging::Rect& parte, platform::Scroller& scroller,
                                                   platform::Sleeper& sleeper, capture::Grabber& grabber,
                                                   stitch::Limits limites, const imaging::Picture& primera)
    : parte_(parte),
      scroller_(scroller),
      sleeper_(sleeper),
      grabber_(grabber),
      stitcher_(primera, limites),
      ultimas_(stitch::HashRows(primera)),
      posicion_(scroller.Position()) {}

std::optional<imaging::Picture> CapturaConDesplazamiento::Asentada() {
  // The grabs before are kept as fingerprints only: one grab held at a time.
  std::vector<stitch::RowHash> antes = ultimas_;
  bool cambio = false;  // the part has answered the step
  int sinRespuesta = 0;
  imaging::Picture grab;
  for (int i = 0; i < kPausasMaximas; ++i) {
    if (!sleeper_.Pause(kPausa)) return std::nullopt;
    grab = grabber_.Copiar(parte_);
    std::vector<stitch::RowHash> ahora = stitch::HashRows(grab);
    if (ahora != antes) {
      cambio = true;  // moving: once more
      antes = std::move(ahora);
    } else if (cambio || ++sinRespuesta >= kSinRespuesta) {
      break;  // moved and now still, or no answer to the step at all
    }
  }
  ultimas_ = std::move(antes);
  return grab;
}

bool CapturaConDesplazamiento::Paso() {
  if (terminada_) return false;
  if (!scroller_.StepDown()) {
    terminada_ = true;  // the part is gone: what was stitched stays
    return false;
  }
  const std::optional<imaging::Picture> grab = Asentada();
  if (!grab) {
    terminada_ = true;  // the wait was cancelled: the program ends, or the user did
    return false;
  }
  const std::optional<int> posicion = scroller_.Position();
  // Units moved, 0 where the window tells nothing.
  const int unidades = posicion && posicion_ ? *posicion - *posicion_ : 0;
  std::optional<int> movida;
  if (unidades != 0 && pixelesPorUnidad_) movida = static_cast<int>(std::lround(unidades * *pixelesPorUnidad_));
  switch (stitcher_.Add(*grab, movida)) {
    case stitch::Outcome::Added:
      if (!movida && unidades != 0 && stitcher_.LastStep())
        pixelesPorUnidad_ = static_cast<double>(*stitcher_.LastStep()) / unidades;
      sinCambio_ = 0;
      posicion_ = posicion;
      return true;
    case stitch::Outcome::Unmoved:
      terminada_ = ++sinCambio_ >= 2;
      return !terminada_;
    case stitch::Outcome::Lost: aviso_ = kDesplazamientoPerdido; break;
    case stitch::Outcome::Full: aviso_ = kAlturaMaxima; break;
  }
  terminada_ = true;
  return false;
}

CapturaDesplazada CapturaConDesplazamiento::Terminar() {
  terminada_ = true;
  return {stitcher_.Take(), std::exchange(aviso_, std::nullopt)};
}
