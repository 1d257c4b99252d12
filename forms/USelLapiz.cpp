// The editor's free-hand pen: the tool on and off, its width and colour, and the strokes
// drawn with the left button. Each stroke, from the press to the release, is a step of the
// history (one undo takes back one stroke); none writes the selection file.
#include <initializer_list>

#include "USel.h"
#include "UTrazo.h"
#include "ui/scope_exit.h"

void TFrmSel::Image1Click() {
  if (!SpeedButton10.Bordered()) {
    SinMarcador();  // the pen and the mark tools take turns over the picture
    // While the pen is on, only the pen, its width and its colour are usable.
    DesactivarHerramientas();
    SpeedButton10.SetBordered(true);
    for (ui::Control* tool : std::initializer_list<ui::Control*>{&SpeedButton14, &SpeedButton15, &SpeedButton10})
      tool->SetEnabled(true);
    Image1.SetVisible(true);
    ModoLapiz = true;
  } else {
    ApagarLapiz();
  }
  ImgSel.TakeKeyboard();  // as after a click on a toolbar's button
}

void TFrmSel::SpeedButton14Click() {
  const ui::ScopeExit teclado([this] { ImgSel.TakeKeyboard(); });
  if (!Marcado.Chosen()) {
    FrmTrazo->ShowModal();
    return;
  }
  FrmTrazo->MostrarConAncho(Marcado.Width());
}

void TFrmSel::SpeedButton15Click() {
  const ui::ScopeExit teclado([this] { ImgSel.TakeKeyboard(); });
  if (!Marcado.Chosen()) {
    if (ColorD.Execute()) Superficie().SetPenColour(ColorD.Colour);
    return;
  }
  const imaging::Colour delLapiz = ColorD.Colour;
  ColorD.Colour = Marcado.ChosenColour();
  const bool elegido = ColorD.Execute();
  const imaging::Colour color = ColorD.Colour;
  ColorD.Colour = delLapiz;
  if (elegido) Marcado.SetColour(color);
}

void TFrmSel::ImgSelMouseDown(ui::MouseButton button, int x, int y) {
  if (button != ui::MouseButton::Left) return;
  if (!ModoLapiz) {
    MarcaMouseDown(x, y);
    return;
  }
  // A picture the pen cannot draw on fails here, before a stroke begins: one message, not
  // one at every move.
  std::optional<imaging::Picture> antes = LoMostrado();
  Superficie().MoveTo(x, y);
  // The stroke is a command on the pixels: the marks go into the picture first.
  marcasDelTrazo_ = GrabarMarcas();
  antesDelTrazo_ = std::move(antes);
  trazoDibujado_ = false;
  Trazando = true;
}

void TFrmSel::ImgSelMouseMove(ui::HeldButtons held, int x, int y) {
  if (!ModoLapiz) {
    MarcaMouseMove(held, x, y);
    return;
  }
  if (!Trazando) return;
  // A failure ends the stroke.
  Trazando = false;
  Superficie().LineTo(x, y);
  trazoDibujado_ = true;
  Trazando = true;
}

void TFrmSel::ImgSelMouseUp(ui::MouseButton button, int, int) {
  if (button != ui::MouseButton::Left) return;
  if (ModoLapiz) {
    TerminarTrazo();
  } else {
    Marcado.Release();
  }
}

void TFrmSel::TerminarTrazo() {
  Trazando = false;
  std::optional<imaging::Picture> antes = std::move(antesDelTrazo_);
  antesDelTrazo_.reset();
  marks::Marks marcas = std::move(marcasDelTrazo_);
  marcasDelTrazo_.clear();
  // A click that drew nothing is no step: the next undo would seem to do nothing. The
  // marks it drew in come back as marks.
  if (!antes || !trazoDibujado_) {
    if (antes && !marcas.empty()) {
      ConservandoLapiz([&] { Imagen().Assign(std::move(*antes)); });
      Marcado.Restore(std::move(marcas));
    }
    return;
  }
  NuevoPaso(std::move(*antes), std::move(marcas));
}
