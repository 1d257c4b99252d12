// The editor's free-hand pen: the tool on and off, its width and colour, and the strokes
// drawn with the left button. Each stroke, from the press to the release, is a step of the
// history (one undo takes back one stroke); none writes the selection file.
#include <initializer_list>

#include "USel.h"
#include "UTrazo.h"

void TFrmSel::Image1Click() {
  if (!SpeedButton10.Bordered()) {
    // While the pen is on, only the pen, its width and its colour are usable.
    DesactivarHerramientas();
    SpeedButton10.SetBordered(true);
    for (ui::Control* tool : std::initializer_list<ui::Control*>{&SpeedButton14, &SpeedButton15, &SpeedButton10})
      tool->SetEnabled(true);
    Image1.SetVisible(true);
    ModoLapiz = true;
  } else {
    ModoLapiz = false;
    SpeedButton10.SetBordered(false);
    ActivarHerramientas();
  }
}

void TFrmSel::SpeedButton14Click() { FrmTrazo->ShowModal(); }

void TFrmSel::SpeedButton15Click() {
  if (ColorD.Execute()) Superficie().SetPenColour(ColorD.Colour);
}

void TFrmSel::ImgSelMouseDown(ui::MouseButton button, int x, int y) {
  if (!ModoLapiz || button != ui::MouseButton::Left) return;
  // A picture the pen cannot draw on fails here, before a stroke begins: one message, not
  // one at every move.
  std::optional<imaging::Picture> antes = LoMostrado();
  Superficie().MoveTo(x, y);
  antesDelTrazo_ = std::move(antes);
  trazoDibujado_ = false;
  Trazando = true;
}

void TFrmSel::ImgSelMouseMove(int x, int y) {
  if (!ModoLapiz || !Trazando) return;
  // A failure ends the stroke.
  Trazando = false;
  Superficie().LineTo(x, y);
  trazoDibujado_ = true;
  Trazando = true;
}

void TFrmSel::ImgSelMouseUp(ui::MouseButton button, int, int) {
  if (ModoLapiz && button == ui::MouseButton::Left) TerminarTrazo();
}

void TFrmSel::TerminarTrazo() {
  Trazando = false;
  std::optional<imaging::Picture> antes = std::move(antesDelTrazo_);
  antesDelTrazo_.reset();
  // A click that drew nothing is no step: the next undo would seem to do nothing.
  if (!antes || !trazoDibujado_) return;
  Historia.Step(std::move(*antes));
  EstadoHistoria();
}
