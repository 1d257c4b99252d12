#include "captura_desplazamiento.h"

#include <utility>

namespace {

// A part that repaints at once settles in one pause; an animated scroll in a few.
constexpr int kPausa = 30;
constexpr int kPausasMaximas = 20;

bool MismosPixeles(const imaging::Picture& a, const imaging::Picture& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() && a.Pixels() == b.Pixels();
}

}  // namespace

CapturaConDesplazamiento::CapturaConDesplazamiento(const imaging::Rect& parte, platform::Scroller& scroller,
                                                   platform::Sleeper& sleeper, capture::Grabber& grabber,
                                                   stitch::Limits limites)
    : parte_(parte),
      scroller_(scroller),
      sleeper_(sleeper),
      grabber_(grabber),
      stitcher_(grabber.Copiar(parte), limites),
      posicion_(scroller.Position()) {}

imaging::Picture CapturaConDesplazamiento::Asentada() {
  imaging::Picture antes = grabber_.Copiar(parte_);
  for (int i = 0; i < kPausasMaximas; ++i) {
    if (!sleeper_.Sleep(kPausa, {})) break;
    imaging::Picture ahora = grabber_.Copiar(parte_);
    if (MismosPixeles(antes, ahora)) break;
    antes = std::move(ahora);
  }
  return antes;
}

bool CapturaConDesplazamiento::Paso() {
  if (terminada_) return false;
  if (!scroller_.StepDown()) {
    terminada_ = true;  // the part is gone: what was stitched stays
    return false;
  }
  const imaging::Picture grab = Asentada();
  const std::optional<int> posicion = scroller_.Position();
  const std::optional<int> movida = posicion && posicion_ ? std::optional<int>(*posicion - *posicion_) : std::nullopt;
  switch (stitcher_.Add(grab, movida)) {
    case stitch::Outcome::Added:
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
