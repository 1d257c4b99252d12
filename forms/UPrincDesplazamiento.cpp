// The main window's scrolling capture: the part chosen on the frozen screen, scrolled and
// stitched while a bar beside it shows the height, until the content ends, a limit, the
// user's word or the part gone; the picture then is a capture as any other.
#include <memory>
#include <string>
#include <utility>

#include "UPrinc.h"
#include "captura_desplazamiento.h"
#include "eleccion.h"
#include "history/history.h"
#include "ui/scope_exit.h"

namespace {

// The run's waits, ended as soon as the user asks the bar to end the capture.
class EsperaHastaFin : public platform::Sleeper {
 public:
  EsperaHastaFin(platform::Sleeper& sleeper, platform::ScrollingBar& barra) : sleeper_(sleeper), barra_(barra) {}
  bool Sleep(int milliseconds, const SecondsLeft& secondsLeft) override {
    return !barra_.EndAsked() && sleeper_.Sleep(milliseconds, secondsLeft) && !barra_.EndAsked();
  }
  bool Pause(int milliseconds) override {
    return !barra_.EndAsked() && sleeper_.Pause(milliseconds) && !barra_.EndAsked();
  }
  void Cancel() override { sleeper_.Cancel(); }

 private:
  platform::Sleeper& sleeper_;
  platform::ScrollingBar& barra_;
};

std::string Linea(int altura) { return "Altura: " + std::to_string(altura) + " px - Esc o clic para terminar"; }

}  // namespace

std::optional<TFrmPrinc::Toma> TFrmPrinc::CapturarConDesplazamiento() {
  const std::optional<imaging::Rect> parte = ElegirParteQueSeDesplaza(services_.desktop, services_.scrolling, grabber_, services_.clipboard);
  if (!parte) return std::nullopt;
  services_.desktop.WaitForHiddenWindowsGone();  // the frozen screen off the part
  CapturaDesplazada hecha;
  {
    // The picture is kept within what the editor's history may hold of it.
    const stitch::Limits limites{65500, history::BudgetFor(services_.memory.PhysicalBytes())};
    const std::unique_ptr<platform::Scroller> scroller = services_.scrolling.Over(*parte);
    const std::unique_ptr<platform::ScrollingBar> barra = services_.scrolling.BarBeside(*parte);
    EsperaHastaFin espera(services_.sleeper, *barra);
    // A click on the icon meanwhile ends the capture, as it ends a wait.
    const auto esperando = ui::FlagFor(esperando_);
    CapturaConDesplazamiento captura(*parte, *scroller, espera, grabber_, limites);
    barra->Show(Linea(captura.Altura()));
    while (!barra->EndAsked() && captura.Paso()) barra->Show(Linea(captura.Altura()));
    hecha = captura.Terminar();
  }
  const imaging::Rect todo{0, 0, hecha.imagen.Width(), hecha.imagen.Height()};
  MostrarCaptura(std::move(hecha.imagen), kVistaTotal, true);
  return Toma{todo, std::move(hecha.aviso), {}};
}
