// The region selection over the preview: a dotted rubber band while the mouse is dragged,
// and on release the region cut out of the working capture file at full resolution and
// opened in the editor.
#include <utility>

#include "UPrinc.h"
#include "USel.h"
#include "imaging/bmp.h"

std::string TFrmPrinc::ArchivoSeleccionEn(const std::string& carpetaTemporal) {
  return carpetaTemporal + platform::kPathSeparator + "cseltemp.bmp";
}

std::string TFrmPrinc::ArchivoSeleccion() const { return ArchivoSeleccionEn(DirTemporal); }

void TFrmPrinc::DibujarRectSel() {
  // With the NotXor pen the dots invert what is under them, so a second drawing puts
  // every pixel back.
  Img.Picture().Surface(Img.Width(), Img.Height()).Rectangle(RectSel.left, RectSel.top, RectSel.right, RectSel.bottom);
}

void TFrmPrinc::ImgMouseDown(ui::MouseButton, int x, int y) {
  if (!CBExiste.Checked()) return;
  DibujarRectSel();
  RectSel.left = APicture(x);
  RectSel.top = APicture(y);
  DibujarRectSel();
  pulsadoEnVista_ = true;
  if (CBExiste.Checked() && SelX1 == 0) {
    SelX1 = x;
    SelY1 = y;
  }
}

void TFrmPrinc::ImgMouseMove(ui::HeldButtons held, int x, int y) {
  if (!CBExiste.Checked() || !held.left) return;
  DibujarRectSel();
  RectSel.right = APicture(x);
  RectSel.bottom = APicture(y);
  DibujarRectSel();
}

void TFrmPrinc::ImgMouseUp(ui::MouseButton, int x, int y) {
  if (!CBExiste.Checked()) return;
  SelX2 = x;
  SelY2 = y;
  if (SelX2 < SelX1) std::swap(SelX1, SelX2);
  if (SelY2 < SelY1) std::swap(SelY1, SelY2);
  const int w = APicture(SelX2) - APicture(SelX1), h = APicture(SelY2) - APicture(SelY1);
  // A click (to bring the window forward) or a release whose press was elsewhere encloses
  // nothing the user chose: cutting it would empty the editor and its undo snapshot.
  if (!pulsadoEnVista_ || w == 0 || h == 0) {
    DescartarArrastre();
    return;
  }
  // Where the dragged rectangle reaches beyond the capture, the cut stays black.
  imaging::Picture corte;
  corte.SetWidth(w);
  corte.SetHeight(h);
  const imaging::Picture captura = imaging::ReadBmpFile(ArchivoCaptura());
  corte.CopyRect({0, 0, w, h}, captura, {APicture(SelX1), APicture(SelY1), APicture(SelX2), APicture(SelY2)});
  imaging::WriteBmpFile(ArchivoSeleccion(), corte, imaging::FileKind::Scratch);
  FrmSel->ImgSel.SetAutoSize(true);
  FrmSel->ImgSel.Picture().LoadFromFile(ArchivoSeleccion());
  FrmSel->Show();
  FrmSel->BringToFront();
  SelX1 = SelX2 = SelY1 = SelY2 = 0;
  pulsadoEnVista_ = false;
}

void TFrmPrinc::ImgCaptureLost() {
  if (CBExiste.Checked() && pulsadoEnVista_) DescartarArrastre();
}

void TFrmPrinc::DescartarArrastre() {
  DibujarRectSel();
  RectSel = {};
  SelX1 = SelX2 = SelY1 = SelY2 = 0;
  pulsadoEnVista_ = false;
}
