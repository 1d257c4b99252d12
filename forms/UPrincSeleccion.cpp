// The region selection over the preview: a dotted rubber band while the mouse is dragged,
// and on release the region cut out of the working capture file at full resolution and
// opened in the editor.
#include <algorithm>
#include <climits>
#include <utility>

#include "UPrinc.h"
#include "USel.h"
#include "imaging/bmp.h"

std::string TFrmPrinc::ArchivoSeleccionEn(const std::string& carpetaTemporal) {
  return carpetaTemporal + platform::kPathSeparator + "cseltemp.bmp";
}

namespace {

// The picture's pixel under pixel `at` of a control `shown` wide showing `size` pixels:
// the first of those the stretch averages there, also beyond the control's edges.
int Bajo(int at, int shown, int size) {
  if (shown <= 0) return at;
  const long long scaled = static_cast<long long>(at) * size;
  const long long under = scaled >= 0 ? scaled / shown : -((-scaled + shown - 1) / shown);
  return static_cast<int>(std::clamp<long long>(under, INT_MIN / 2, INT_MAX / 2));
}

}  // namespace

int TFrmPrinc::APictureX(int x) const { return Bajo(x, Img.Width(), Img.Picture().Width()); }

int TFrmPrinc::APictureY(int y) const { return Bajo(y, Img.Height(), Img.Picture().Height()); }

void TFrmPrinc::DibujarRectSel() {
  // With the NotXor pen the dots invert what is under them, so a second drawing puts
  // every pixel back.
  Img.Picture().Surface(Img.Width(), Img.Height()).Rectangle(RectSel.left, RectSel.top, RectSel.right, RectSel.bottom);
}

imaging::Picture TFrmPrinc::ImagenSinMarco() const {
  imaging::Picture copia = Img.Picture().Bitmap();
  // The band is drawn with the preview's NotXor pen: drawn once more on the copy, it is
  // gone. A preview that could not take that pen (an opening stopped) has no band.
  if (copia.GetPen().mode == imaging::PenMode::NotXor)
    copia.Rectangle(RectSel.left, RectSel.top, RectSel.right, RectSel.bottom);
  return copia;
}

void TFrmPrinc::ImgMouseDown(ui::MouseButton, int x, int y) {
  if (!CBExiste.Checked()) return;
  DibujarRectSel();
  RectSel.left = APictureX(x);
  RectSel.top = APictureY(y);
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
  RectSel.right = APictureX(x);
  RectSel.bottom = APictureY(y);
  DibujarRectSel();
}

void TFrmPrinc::ImgMouseUp(ui::MouseButton, int x, int y) {
  if (!CBExiste.Checked()) return;
  SelX2 = x;
  SelY2 = y;
  if (SelX2 < SelX1) std::swap(SelX1, SelX2);
  if (SelY2 < SelY1) std::swap(SelY1, SelY2);
  const imaging::Rect fuente{APictureX(SelX1), APictureY(SelY1), APictureX(SelX2), APictureY(SelY2)};
  const int w = fuente.right - fuente.left, h = fuente.bottom - fuente.top;
  // A click (to bring the window forward) or a release whose press was elsewhere encloses
  // nothing the user chose: cutting it would empty the editor and its undo snapshot.
  if (!pulsadoEnVista_ || w == 0 || h == 0) {
    DescartarArrastre();
    return;
  }
  CortarSeleccion(fuente);
  SelX1 = SelX2 = SelY1 = SelY2 = 0;
  pulsadoEnVista_ = false;
}

void TFrmPrinc::PermitirCorte(bool permitido) {
  CBExiste.SetChecked(permitido);
  Img.SetCursor(permitido ? ui::Cursor::Crosshair : ui::Cursor::No);
}

void TFrmPrinc::CortarSeleccion(const imaging::Rect& fuente) {
  const int w = fuente.right - fuente.left, h = fuente.bottom - fuente.top;
  // Where the rectangle reaches beyond the capture, the cut stays black.
  imaging::Picture corte;
  corte.SetWidth(w);
  corte.SetHeight(h);
  const imaging::Picture captura = imaging::ReadBmpFile(ArchivoCaptura());
  corte.CopyRect({0, 0, w, h}, captura, fuente);
  FrmSel->MostrarCorte(corte);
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
