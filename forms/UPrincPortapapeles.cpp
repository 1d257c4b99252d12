// The preview's picture on the clipboard, as the user sees it: without the rubber band
// drawn over it.
#include "UPrinc.h"
#include "portapapeles.h"

namespace {

// The preview's picture once something was captured or opened (before, it is a blank of
// the preview's size).
const imaging::Picture* Capturada(const TFrmPrinc& ventana) {
  return ventana.CBExiste.Checked() ? ImagenMostrada(ventana.Img.Picture()) : nullptr;
}

}  // namespace

void TFrmPrinc::Archivo1Click() { Copiar1.SetEnabled(Capturada(*this) != nullptr); }

void TFrmPrinc::Copiar1Click() {
  if (Capturada(*this)) CopiarAlPortapapeles(services_.clipboard, ImagenSinMarco());
}
