// The main window's one-shot captures and the preview's two view modes.
#include <stdexcept>

#include "UPrinc.h"
#include "USel.h"
#include "imaging/bmp.h"
#include "numeric_key_filter.h"
#include "ui/application.h"
#include "ui/str_to_int.h"

namespace {

constexpr int kEsperaInstantanea = 333;

}  // namespace

std::string TFrmPrinc::ArchivoCapturaEn(const std::string& carpetaTemporal) {
  return carpetaTemporal + platform::kPathSeparator + "ctemp.bmp";
}

std::string TFrmPrinc::ArchivoCaptura() const { return ArchivoCapturaEn(DirTemporal); }

void TFrmPrinc::PrepararMarco(imaging::Picture& superficie) {
  superficie.SetPenMode(imaging::PenMode::NotXor);
  superficie.SetPenStyle(imaging::PenStyle::Dot);
  RectSel = {0, 0, 0, 0};
}

void TFrmPrinc::Esperar(int milliseconds) {
  if (milliseconds > 0) services_.sleeper.Sleep(milliseconds);
}

void TFrmPrinc::MostrarCaptura(const imaging::Picture& grab, int vista) {
  const std::string file = ArchivoCaptura();
  imaging::WriteBmpFile(file, grab, imaging::FileKind::Scratch);
  // The preview shows the file just written, so the two always hold the same picture.
  Img.Picture().LoadFromFile(file);
  PrepararMarco(Img.Picture().AsBitmap());
  RgVista.SetItemIndex(vista);
}

void TFrmPrinc::CapturarPantalla() { MostrarCaptura(grabber_.CopiarPantalla(), kVistaTotal); }

void TFrmPrinc::CapturarObjeto() { MostrarCaptura(grabber_.CopiarObjeto(), kVistaReal); }

void TFrmPrinc::PrepararSeleccion() {
  Img.SetCursor(ui::Cursor::Crosshair);
  CBExiste.SetChecked(true);
  RgVista.SetEnabled(true);
}

void TFrmPrinc::BtnCapturarClick() {
  FrmSel->Close();
  if (RgSecu.ItemIndex() == 0) {
    AlternarSecuencia();
    return;
  }
  if (EdtTiempo.Text().empty()) {
    ui::Application::Instance().ShowMessage("El campo de tiempo esta vacio");
    return;
  }
  Hide();
  try {
    Esperar(RgTiempo.ItemIndex() == 0 ? kEsperaInstantanea : ui::StrToInt(EdtTiempo.Text()) * 1000);
    if (RgTipoCaptura.ItemIndex() == 0) {
      CapturarPantalla();
    } else {
      CapturarObjeto();
    }
  } catch (...) {
    Show();  // never left without a visible window
    throw;
  }
  Show();
  PrepararSeleccion();
}

void TFrmPrinc::CapturaInstantanea1Click() {
  Esperar(kEsperaInstantanea);
  CapturarPantalla();
  PrepararSeleccion();
}

void TFrmPrinc::Capturaportiempo1Click() {
  Esperar(ui::StrToInt(EdtTiempo.Text()) * 1000);
  CapturarPantalla();
  PrepararSeleccion();
}

void TFrmPrinc::RgSecuClick() {
  const bool oneShot = RgSecu.ItemIndex() != 0;
  EdtTiempo.SetEnabled(oneShot);
  RgTiempo.SetEnabled(oneShot);
  RgTipoCaptura.SetEnabled(oneShot);
  RgVista.SetEnabled(oneShot);
}

void TFrmPrinc::RgVistaClick() {
  if (RgVista.ItemIndex() == kVistaReal) {
    Img.SetAutoSize(true);
    VistaReal = true;
  } else {
    Img.SetAutoSize(false);
    Img.SetWidth(Img.Width() / 2);
    Img.SetHeight(Img.Height() / 2);
    VistaReal = false;
  }
}

void TFrmPrinc::EdtTiempoKeyPress(char& key) { FiltroTeclaNumerica(key, false); }
