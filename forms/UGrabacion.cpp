#include "UGrabacion.h"

#include <iterator>

namespace {

constexpr int kCuadros[] = {10, 15, 30, 60};
constexpr int kQuince = 1, kTreinta = 2, kSesenta = 3;  // their items
constexpr int kMp4 = 2;

}  // namespace

TFrmGrabacion::TFrmGrabacion()
    : ui::Form("TFrmGrabacion", "FrmGrabacion", "Configurar Grabacion", ui::BorderStyle::Dialog),
      RgFormatoGrabacion(this, "RgFormatoGrabacion", {".GIF", ".WEBP", ".MP4"}, 0),
      RgCuadros(this, "RgCuadros", {"10", "15", "30", "60"}, kQuince),
      CBPuntero(this, "CBPuntero"),
      BtnAceptar(this, "BtnAceptar") {
  SetClientSize(253, 153);
  RgFormatoGrabacion.SetBounds({8, 8, 105, 89});
  RgFormatoGrabacion.SetColumns(1, 4);  // its items spaced as the rates beside it
  RgFormatoGrabacion.SetCaption("Formato:");
  RgFormatoGrabacion.SetTabOrder(0);
  RgFormatoGrabacion.OnClick = [this] { RgFormatoGrabacionClick(); };
  RgCuadros.SetBounds({120, 8, 125, 89});
  RgCuadros.SetCaption("Cuadros por segundo:");
  RgCuadros.SetTabOrder(1);
  RgCuadros.OnClick = [this] { cuadrosElegidos_ = cuadrosElegidos_ || !ajustando_; };
  RgCuadros.SetItemEnabled(kSesenta, false);
  CBPuntero.SetBounds({8, 100, 150, 17});
  CBPuntero.SetCaption("Mostrar el puntero");
  CBPuntero.SetChecked(true);
  CBPuntero.SetTabOrder(2);
  BtnAceptar.SetBounds({89, 122, 75, 25});
  BtnAceptar.SetCaption("Aceptar");
  BtnAceptar.SetTabOrder(3);
  BtnAceptar.OnClick = [this] { BtnAceptarClick(); };
  DefaultButton = &BtnAceptar;
  CloseOnEscape = true;
}

void TFrmGrabacion::Cuadros(int item) {
  ajustando_ = true;
  RgCuadros.SetItemIndex(item);
  ajustando_ = false;
}

void TFrmGrabacion::RgFormatoGrabacionClick() {
  const bool video = RgFormatoGrabacion.ItemIndex() == kMp4;
  RgCuadros.SetItemEnabled(kSesenta, video);
  if (!cuadrosElegidos_) {
    Cuadros(video ? kTreinta : kQuince);
  } else if (!video && RgCuadros.ItemIndex() == kSesenta) {
    Cuadros(kTreinta);
  }
}

record::Format TFrmGrabacion::Formato() const {
  switch (RgFormatoGrabacion.ItemIndex()) {
    case 1: return record::Format::Webp;
    case kMp4: return record::Format::Mp4;
    default: return record::Format::Gif;
  }
}

const char* TFrmGrabacion::Extension() const {
  switch (Formato()) {
    case record::Format::Webp: return ".webp";
    case record::Format::Mp4: return ".mp4";
    default: return ".gif";
  }
}

int TFrmGrabacion::CuadrosPorSegundo() const {
  const int item = RgCuadros.ItemIndex();
  return item >= 0 && item < static_cast<int>(std::size(kCuadros)) ? kCuadros[item] : kCuadros[1];
}
