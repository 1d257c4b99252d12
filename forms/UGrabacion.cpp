#include "UGrabacion.h"

#include <iterator>

namespace {

constexpr int kCuadros[] = {10, 15, 30};

}  // namespace

TFrmGrabacion::TFrmGrabacion()
    : ui::Form("TFrmGrabacion", "FrmGrabacion", "Configurar Grabacion", ui::BorderStyle::Dialog),
      RgFormatoGrabacion(this, "RgFormatoGrabacion", {".GIF", ".WEBP"}, 0),
      RgCuadros(this, "RgCuadros", {"10", "15", "30"}, 1),
      CBPuntero(this, "CBPuntero"),
      BtnAceptar(this, "BtnAceptar") {
  SetClientSize(253, 137);
  RgFormatoGrabacion.SetBounds({8, 8, 105, 57});
  RgFormatoGrabacion.SetCaption("Formato:");
  RgFormatoGrabacion.SetTabOrder(0);
  RgCuadros.SetBounds({120, 8, 125, 73});
  RgCuadros.SetCaption("Cuadros por segundo:");
  RgCuadros.SetTabOrder(1);
  CBPuntero.SetBounds({8, 84, 150, 17});
  CBPuntero.SetCaption("Mostrar el puntero");
  CBPuntero.SetChecked(true);
  CBPuntero.SetTabOrder(2);
  BtnAceptar.SetBounds({89, 106, 75, 25});
  BtnAceptar.SetCaption("Aceptar");
  BtnAceptar.SetTabOrder(3);
  BtnAceptar.OnClick = [this] { BtnAceptarClick(); };
  DefaultButton = &BtnAceptar;
  CloseOnEscape = true;
}

record::Format TFrmGrabacion::Formato() const {
  return RgFormatoGrabacion.ItemIndex() == 1 ? record::Format::Webp : record::Format::Gif;
}

const char* TFrmGrabacion::Extension() const { return Formato() == record::Format::Webp ? ".webp" : ".gif"; }

int TFrmGrabacion::CuadrosPorSegundo() const {
  const int item = RgCuadros.ItemIndex();
  return item >= 0 && item < static_cast<int>(std::size(kCuadros)) ? kCuadros[item] : kCuadros[1];
}
