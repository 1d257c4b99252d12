// The editor and the clipboard. A copy leaves the editor as it is; a paste is a command
// like an opening, a step of the history.
#include <optional>

#include "USel.h"
#include "portapapeles.h"

void TFrmSel::Edicion1Click() {
  EstadoHistoria();  // the budget may have let go of the steps ahead meanwhile
  Copiar1.SetEnabled(ImagenMostrada(ImgSel.Picture()) != nullptr);
  Pegar1.SetEnabled(clipboard_.HasPicture());
}

void TFrmSel::Copiar1Click() {
  const imaging::Picture* imagen = ImagenMostrada(ImgSel.Picture());
  if (!imagen) return;
  // With its marks drawn in, as a save takes it.
  Marcar([&] { Marcado.FinishText(); });
  if (Marcado.All().empty()) {
    CopiarAlPortapapeles(clipboard_, *imagen);
  } else {
    ConMarcas([this](const imaging::Picture& conMarcas) { CopiarAlPortapapeles(clipboard_, conMarcas); });
  }
  cambiado_ = false;  // the work is on the clipboard
}

void TFrmSel::Pegar1Click() {
  // Read before the command, as an opening reads its file first: a picture that cannot be
  // read (or one gone from the clipboard since the menu opened) leaves the editor and its
  // history as they were.
  const std::optional<imaging::Picture> pegada = ImagenDelPortapapeles(clipboard_);
  if (!pegada) return;
  Comando(true, [this, &pegada] {
    ImgSel.SetAutoSize(true);
    ImgSel.Picture().AssignBitmap(*pegada);
  });
}
