// The scrolling capture's run over the part chosen: a step down, the part grabbed once it
// has settled (two equal grabs in a row, or a time-out, so a smooth scroll is never
// caught halfway), the grab stitched; until the content ends (a step that changes
// nothing, twice), a limit is reached, the match is lost, the part is gone or the user
// ends it. What was stitched is always kept.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "capture/grabber.h"
#include "imaging/picture.h"
#include "imaging/rect.h"
#include "platform/scroller.h"
#include "platform/sleeper.h"
#include "stitch/stitcher.h"

inline constexpr char kAlturaMaxima[] = "La captura llegó a su altura máxima.";
inline constexpr char kDesplazamientoPerdido[] = "No se pudo seguir el desplazamiento; se guardó lo capturado hasta aquí.";

struct CapturaDesplazada {
  imaging::Picture imagen;
  std::optional<std::string> aviso;  // the one message to give, if any
};

class CapturaConDesplazamiento {
 public:
  // The part's first screen is grabbed here.
  CapturaConDesplazamiento(const imaging::Rect& parte, platform::Scroller& scroller, platform::Sleeper& sleeper,
                           capture::Grabber& grabber, stitch::Limits limites);
  // One step; false once the run is over.
  bool Paso();
  // The height stitched so far, for the bar beside the part.
  int Altura() const { return stitcher_.Height(); }
  CapturaDesplazada Terminar();

 private:
  CapturaConDesplazamiento(const imaging::Rect& parte, platform::Scroller& scroller, platform::Sleeper& sleeper,
                           capture::Grabber& grabber, stitch::Limits limites, const imaging::Picture& primera);
  static imaging::Picture Primera(const imaging::Rect& parte, platform::Scroller& scroller, platform::Sleeper& sleeper,
                                  capture::Grabber& grabber);
  // The part once it has answered the step and come to rest; none when the wait was
  // cancelled.
  std::optional<imaging::Picture> Asentada();
  // The notches of the next step, from how far the last one went.
  void Medir();

  imaging::Rect parte_;
  platform::Scroller& scroller_;
  platform::Sleeper& sleeper_;
  capture::Grabber& grabber_;
  stitch::Stitcher stitcher_;
  std::vector<stitch::RowHash> ultimas_;  // the last grab, as fingerprints
  std::optional<int> posicion_;
  std::optional<int> inicio_;  // the window's word before the first step
  // The window's word is in its own units (lines, or pixels): what one is in pixels,
  // learnt from the first step whose offset the pixels showed alone.
  std::optional<double> pixelesPorUnidad_;
  int sinCambio_ = 0;
  int muescas_ = 1;  // a notch at first, until one's pixels are known
  int porMuesca_ = 1;  // the most pixels a notch has gone
  bool terminada_ = false;
  std::optional<std::string> aviso_;
};
