// The editor's history: every change of the picture or of its marks a step, undo and
// redo through all of them, the pen the user chose kept whatever picture comes back, and the selection file
// written behind each command from the step the history holds.
#include <stdexcept>

#include "USel.h"
#include "ui/application.h"

void TFrmSel::ConservandoLapiz(const std::function<void()>& replace) {
  const imaging::Pen lapiz = ImgSel.Picture().Bitmap().GetPen();
  replace();
  // Only a bitmap is drawn on: a JPEG or PNG held as it is takes no pen.
  if (ImgSel.Picture().Kind() == imaging::GraphicKind::Bitmap) Imagen().SetPen(lapiz);
}

void TFrmSel::Paso(const std::function<void()>& work, const std::string& instantanea) {
  // A key during a stroke (Ctrl+V with the button down): the stroke is a step of its own.
  if (Trazando) TerminarTrazo();
  // A mark being typed or dragged is a step of its own, before the picture is kept (the
  // first mark may turn the picture to 24 bits).
  Marcar([&] { Marcado.Finish(); });
  std::optional<imaging::Picture> antes = LoMostrado();
  // The command changes the pixels: the marks go into the picture first, in its step.
  marks::Marks marcas = GrabarMarcas();
  try {
    work();
  } catch (...) {
    // No step, and the marks back as they were; the selection file is still the
    // snapshot taken before the command, as it always was.
    if (antes && !marcas.empty()) {
      ConservandoLapiz([&] { Imagen().Assign(*antes); });
      Marcado.Restore(std::move(marcas));
    }
    if (antes && !instantanea.empty()) Instantanea(std::move(*antes), instantanea);
    throw;
  }
  if (!antes) return;  // nothing was shown before: nothing to go back to
  NuevoPaso(std::move(*antes), std::move(marcas), instantanea);
  if (!instantanea.empty()) TmrInstantanea.SetEnabled(true);
}

void TFrmSel::NuevoPaso(std::optional<imaging::Picture> antes, marks::Marks marcas, const std::string& instantanea) {
  Historia.Step(std::move(antes), std::move(marcas), instantanea);
  cambiado_ = true;
  EstadoHistoria();
}

std::optional<imaging::Picture> TFrmSel::LoMostrado() const {
  if (!ImgSel.Picture().HasGraphic()) return std::nullopt;
  return ImgSel.Picture().Bitmap();
}

void TFrmSel::Instantanea(imaging::Picture antes, const std::string& archivo) {
  Historia.WriteSnapshot(std::move(antes), archivo);
  TmrInstantanea.SetEnabled(true);
}

void TFrmSel::MoverEnHistoria(bool atras) {
  if (Trazando) TerminarTrazo();
  Marcar([&] { Marcado.Finish(); });
  if (!(atras ? Historia.CanUndo() : Historia.CanRedo())) return;
  marks::Marks marcas = Marcado.All();
  ConservandoLapiz([this, atras, &marcas] {
    imaging::Picture& imagen = Imagen();
    if (atras) {
      Historia.Undo(imagen, marcas);
    } else {
      Historia.Redo(imagen, marcas);
    }
  });
  cambiado_ = true;
  Marcado.Restore(std::move(marcas));
  EstadoHistoria();
}

void TFrmSel::Deshacer1Click() { MoverEnHistoria(true); }

void TFrmSel::Rehacer1Click() { MoverEnHistoria(false); }

void TFrmSel::EstadoHistoria() {
  Deshacer1.SetEnabled(Historia.CanUndo());
  Rehacer1.SetEnabled(Historia.CanRedo());
}

void TFrmSel::TmrInstantaneaTimer() {
  if (!Historia.Writing()) TmrInstantanea.SetEnabled(false);
  // As the savers tell it; once, however many commands found the disk full since.
  if (const auto fallo = Historia.TakeSnapshotFailure())
    ui::Application::Instance().HandleException(std::runtime_error(*fallo));
}
