// The editor's colour effects, transforms, display sizes and frame, each in the command
// frame.
// None of them hands control back to the message loop part way through a picture.
#include <algorithm>

#include "UDlgGrados.h"
#include "UDlgTamanio.h"
#include "USel.h"
#include "imaging/colour_effects.h"
#include "imaging/transforms.h"
#include "ui/str_to_int.h"

namespace {

// The largest side a window can take: doubling stops before the control's size leaves the
// range in which it can be shown and its coordinates computed.
constexpr int kLadoMaximo = 32767;

}  // namespace

imaging::Picture& TFrmSel::Imagen() { return ImgSel.Picture().AsBitmap(); }

imaging::Picture& TFrmSel::Superficie() { return ImgSel.Picture().Surface(ImgSel.Width(), ImgSel.Height()); }

void TFrmSel::SpeedButton2Click() {
  Comando(true, [this] { imaging::ReduceColours(Imagen(), imaging::PixelFormat::Bit1); });
}

void TFrmSel::SpeedButton3Click() {
  Comando(true, [this] { imaging::ReduceColours(Imagen(), imaging::PixelFormat::Bit8); });
}

void TFrmSel::SpeedButton4Click() {
  Comando(true, [this] {
    imaging::Picture& imagen = Imagen();
    imaging::Negativo(imagen, imagen);
  });
}

void TFrmSel::SpeedButton13Click() {
  // Over the control's extent, through its drawing surface (a white picture of the
  // control's size when the editor holds nothing).
  Comando(true, [this] {
    imaging::GreyScale(Superficie(), ImgSel.Width(), ImgSel.Height());
  });
}

void TFrmSel::SpeedButton5Click() {
  Comando(true, [this] { imaging::EspejoHorizontal(Imagen(), Imagen()); });
}

void TFrmSel::SpeedButton6Click() {
  Comando(true, [this] { imaging::EspejoVertical(Imagen(), Imagen()); });
}

void TFrmSel::SpeedButton7Click() {
  Comando(true, [this] { imaging::Rotar90Izquierda(Imagen(), Imagen()); });
}

void TFrmSel::SpeedButton8Click() {
  Comando(true, [this] { imaging::Rotar90Derecha(Imagen(), Imagen()); });
}

void TFrmSel::SpeedButton9Click() {
  // The angle is asked for after the snapshot; a text that is no integer fails there.
  Comando(true, [this] {
    FrmGrados->ShowModal();
    const int grados = ui::StrToInt(FrmGrados->EdtGrados.Text());
    imaging::Picture resultado;
    imaging::RotarGrados(Imagen(), resultado, grados);
    Imagen().Assign(std::move(resultado));
  });
}

void TFrmSel::SpeedButton1Click() {
  // Four lines along the control's extent, half the width in from its edges; the pen keeps
  // the width and the colour afterwards.
  Comando(true, [this] {
    FrmTamanio->ShowModal();
    const int ancho = ui::StrToInt(FrmTamanio->EdtTamanio.Text());
    imaging::Picture& superficie = Superficie();
    superficie.SetPenWidth(ancho);
    const int mitad = ancho / 2;
    const int izquierda = mitad, arriba = mitad, derecha = ImgSel.Width() - mitad, abajo = ImgSel.Height() - mitad;
    if (ColorD.Execute()) superficie.SetPenColour(ColorD.Colour);
    const auto linea = [&superficie](int x0, int y0, int x1, int y1) {
      superficie.MoveTo(x0, y0);
      superficie.LineTo(x1, y1);
    };
    linea(izquierda, arriba, derecha, arriba);
    linea(izquierda, abajo, derecha, abajo);
    linea(izquierda, arriba, izquierda, abajo);
    linea(derecha, arriba, derecha, abajo);
  });
}

void TFrmSel::SpeedButton11Click() {
  Comando(false, [this] {
    ImgSel.SetAutoSize(false);
    ImgSel.SetStretch(true);
    if (2LL * ImgSel.Height() > kLadoMaximo || 2LL * ImgSel.Width() > kLadoMaximo) return;
    ImgSel.SetHeight(2 * ImgSel.Height());
    ImgSel.SetWidth(2 * ImgSel.Width());
  });
}

void TFrmSel::SpeedButton12Click() {
  // Never below a pixel, so that doubling can always bring the picture back into view.
  Comando(false, [this] {
    ImgSel.SetAutoSize(false);
    ImgSel.SetStretch(true);
    ImgSel.SetHeight(std::max(ImgSel.Height() / 2, 1));
    ImgSel.SetWidth(std::max(ImgSel.Width() / 2, 1));
  });
}
