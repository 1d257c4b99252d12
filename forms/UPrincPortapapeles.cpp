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
  const imaging::Picture* vista = Capturada(*this);
  if (!vista) return;
  imaging::Picture copia = *vista;
  // The band is drawn with the preview's NotXor pen: drawn once more on the copy, it is
  // gone. A preview that could not take that pen (an opening stopped) has no band.
  if (copia.GetPen().mode == imaging::PenMode::NotXor)
    copia.Rectangle(RectSel.left, RectSel.top, RectSel.right, RectSel.bottom);
  CopiarAlPortapapeles(services_.clipboard, std::move(copia));
}
