#include "captura_desplazamiento.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// A part that repaints at once settles in one pause (changed, then the same); an animated
// scroll in a few more, a frame each. A program busy elsewhere may take a while to start
// on the step: a part that shows no change is waited for longer before the step counts
// as unmoved.
constexpr int kPausa = 16;
constexpr int kPausasMaximas = 40;
constexpr int kSinRespuesta = 8;
// A step moves this share of the content, once a notch's pixels are known: well inside
// what two grabs share, so a notch a little longer than the last still overlaps.
constexpr int kPasoPorCiento = 80;
constexpr int kMuescasMaximas = 50;

}  // namespace

CapturaConDesplazamiento::CapturaConDesplazamiento(const imaging::Rect& parte, platform::Scroller& scroller,
                                                   platform::Sleeper& sleeper, capture::Grabber& grabber,
                                                   stitch::Limits limites)
    : CapturaConDesplazamiento(parte, scroller, sleeper, grabber, limites, Primera(parte, scroller, sleeper, grabber)) {}

// What the frozen screen covered, drawn again and come to rest: two grabs in a row equal.
imaging::Picture CapturaConDesplazamiento::Primera(const imaging::Rect& parte, platform::Scroller& scroller,
                                                   platform::Sleeper& sleeper, capture::Grabber& grabber) {
  scroller.WaitPainted();
  imaging::Picture grab = grabber.Copiar(parte);
  std::vector<stitch::RowHash> antes = stitch::HashRows(grab);
  for (int i = 0; i < kPausasMaximas && sleeper.Pause(kPausa); ++i) {
    grab = {};
    grab = grabber.Copiar(parte);
    std::vector<stitch::RowHash> ahora = stitch::HashRows(grab);
    if (ahora == antes) break;
    antes = std::move(ahora);
  }
  return grab;
}

CapturaConDesplazamiento::CapturaConDesplazamiento(const imaging::Rect& parte, platform::Scroller& scroller,
                                                   platform::Sleeper& sleeper, capture::Grabber& grabber,
                                                   stitch::Limits limites, const imaging::Picture& primera)
    : parte_(parte),
      scroller_(scroller),
      sleeper_(sleeper),
      grabber_(grabber),
      stitcher_(primera, limites),
      ultimas_(stitch::HashRows(primera)),
      posicion_(scroller.Position()),
      inicio_(posicion_) {}

std::optional<imaging::Picture> CapturaConDesplazamiento::Asentada() {
  // A look at once: a program that repaints as it scrolls already shows the step. Then
  // until two grabs in a row are equal. The grabs before are kept as fingerprints only:
  // one grab held at a time.
  imaging::Picture grab = grabber_.Copiar(parte_);
  std::vector<stitch::RowHash> ahora = stitch::HashRows(grab);
  bool cambio = ahora != ultimas_;  // the part has answered the step
  int sinRespuesta = 0;
  for (int i = 0; i < kPausasMaximas; ++i) {
    if (!sleeper_.Pause(kPausa)) return std::nullopt;
    grab = {};
    grab = grabber_.Copiar(parte_);
    std::vector<stitch::RowHash> luego = stitch::HashRows(grab);
    const bool igual = luego == ahora;
    ahora = std::move(luego);
    if (!igual) {
      cambio = true;  // moving: once more
    } else if (cambio || ++sinRespuesta >= kSinRespuesta) {
      break;  // moved and now still, or no answer to the step at all
    }
  }
  ultimas_ = std::move(ahora);
  return grab;
}

bool CapturaConDesplazamiento::Paso() {
  if (terminada_) return false;
  if (!scroller_.StepDown(muescas_)) {
    terminada_ = true;  // the part is gone: what was stitched stays
    return false;
  }
  const std::optional<imaging::Picture> grab = Asentada();
  // The wait cancelled (the program ends, or the user did), or the window moved or
  // closed meanwhile: its place shows something else now, not to be stitched.
  if (!grab || scroller_.Gone()) {
    terminada_ = true;
    return false;
  }
  const std::optional<int> posicion = scroller_.Position();
  // Units moved, 0 where the window tells nothing.
  const int unidades = posicion && posicion_ ? *posicion - *posicion_ : 0;
  std::optional<int> movida;
  // Each place turned into pixels from the start, so that a unit of a fraction of a pixel
  // rounds the same at every step and the steps add up.
  if (unidades != 0 && pixelesPorUnidad_ && inicio_) {
    const auto pixeles = [this](int place) { return std::lround((place - *inicio_) * *pixelesPorUnidad_); };
    movida = static_cast<int>(pixeles(*posicion) - pixeles(*posicion_));
  }
  switch (stitcher_.Add(*grab, movida)) {
    case stitch::Outcome::Added:
      if (!movida && unidades != 0 && stitcher_.LastStep())
        pixelesPorUnidad_ = static_cast<double>(*stitcher_.LastStep()) / unidades;
      Medir();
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

void CapturaConDesplazamiento::Medir() {
  const std::optional<int> paso = stitcher_.LastStep();
  if (!paso || *paso <= 0) return;  // back up, by the user's hand
  // The longest a notch has gone: a step cut short (the end, the user's hand, an
  // animation caught halfway) must not make the next one overshoot. And no more than
  // twice the notches of the last step.
  porMuesca_ = std::max(porMuesca_, std::max(1, *paso / muescas_));
  const int contenido = parte_.Height() - stitcher_.Header() - stitcher_.Footer();
  muescas_ = std::clamp(contenido * kPasoPorCiento / 100 / porMuesca_, 1, std::min(2 * muescas_, kMuescasMaximas));
}

CapturaDesplazada CapturaConDesplazamiento::Terminar() {
  terminada_ = true;
  return {stitcher_.Take(), std::exchange(aviso_, std::nullopt)};
}
