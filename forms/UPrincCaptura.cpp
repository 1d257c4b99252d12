// The main window's one-shot captures and the preview's two view modes.
#include <future>
#include <memory>
#include <stdexcept>
#include <utility>
#include <string>

#include "UPrinc.h"
#include "eleccion.h"
#include "USel.h"
#include "imaging/bmp.h"
#include "imaging/pixel_format.h"
#include "numeric_key_filter.h"
#include "ui/application.h"
#include "ui/scope_exit.h"
#include "ui/str_to_int.h"

namespace {

constexpr int kEsperaInstantanea = 333;
// Waits up to this long show no icon to cancel them by.
constexpr int kEsperaSinIcono = 1000;
// The icon's tip while a capture waits, with the seconds left.
std::string TipEspera(int segundos) {
  return ui::Application::Instance().Title() + ": captura en " + std::to_string(segundos) + " s (clic para cancelar)";
}

constexpr char kTeclaOcupada[] =
    "La tecla Impr Pant ya la usa otro programa.\rKelvora captura con Ctrl+Impr Pant.";
constexpr char kTeclasOcupadas[] =
    "Las teclas Impr Pant y Ctrl+Impr Pant ya las usan otros programas.\r"
    "Kelvora no tiene tecla de captura: capture con el boton Iniciar o con el menu del icono.";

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

bool TFrmPrinc::Esperar(int milliseconds) {
  if (milliseconds <= 0) return true;
  // A long wait shows how to end it: a slip of a key (99999 seconds for 9) would leave a
  // hidden program for a day.
  platform::NotificationIcon& icono = services_.notificationIcon;
  const bool larga = milliseconds > kEsperaSinIcono;
  const bool habiaIcono = icono.Shown();
  const int segundos = (milliseconds + 999) / 1000;
  if (larga) {
    if (habiaIcono) {
      icono.SetTip(TipEspera(segundos));
    } else {
      icono.Add(TipEspera(segundos));
    }
  }
  bool completa = false;
  {
    const auto esperando = ui::FlagFor(esperando_);
    const auto cuentaAtras = [&](int quedan) {
      if (quedan != segundos) icono.SetTip(TipEspera(quedan));
    };
    completa = services_.sleeper.Sleep(milliseconds, larga ? platform::Sleeper::SecondsLeft(cuentaAtras) : nullptr);
  }
  if (larga) {
    if (habiaIcono) {
      icono.SetTip(ui::Application::Instance().Title());
    } else {
      QuitarIcono();
    }
  }
  // Presses of the capture key during the wait belong to this capture, taken or not.
  if (!completa) services_.captureKey.DropPresses();
  return completa;
}

void TFrmPrinc::MostrarCaptura(imaging::Picture grab, int vista, bool mitadPropia) {
  ConfirmarCaptura();
  const std::string file = ArchivoCaptura();
  const int ancho = grab.Width(), alto = grab.Height();
  // The preview shows what the file holds: the grab itself, whose pixels and format are
  // the file's, rather than the file read back. Only a device format that a file gives
  // back as another (an 8-bit display's palette) is read back.
  if (imaging::FormatOfLayout(grab.GetLayout()) == grab.Format()) {
    vistaAnterior_ = std::make_unique<VistaAnterior>();
    GuardarVista(*vistaAnterior_);
    Img.Picture().TakeBitmap(std::move(grab));
    // Written from the preview's own pixels, which nothing changes before the capture is
    // confirmed, while the window shows again.
    try {
      escrituraCaptura_ = std::async(std::launch::async, [file, &mostrada = Img.Picture().Bitmap()] {
        imaging::WriteBmpFile(file, mostrada, imaging::FileKind::Scratch);
      });
    } catch (...) {  // no thread to write it on
      RestaurarVista(*std::exchange(vistaAnterior_, nullptr));
      throw;
    }
  } else {
    imaging::WriteBmpFile(file, grab, imaging::FileKind::Scratch);
    Img.Picture().LoadFromFile(file);
  }
  PrepararMarco(Img.Picture().AsBitmap());
  const bool mismaVista = RgVista.ItemIndex() == vista;
  RgVista.SetItemIndex(vista);
  if (vista == kVistaTotal && mismaVista) MedirVistaTotal(ancho, alto, mitadPropia);
  // A press of the capture key while this capture waited or was taken was meant for it:
  // delivered now, it would replace this capture with one of the window shown again.
  services_.captureKey.DropPresses();
}

void TFrmPrinc::ConfirmarCaptura() {
  if (!escrituraCaptura_.valid()) return;
  const std::unique_ptr<VistaAnterior> anterior = std::move(vistaAnterior_);
  try {
    escrituraCaptura_.get();
  } catch (...) {
    // The capture fails as a whole, as it did when the file came first.
    if (anterior) RestaurarVista(*anterior);
    throw;
  }
}

void TFrmPrinc::GuardarVista(VistaAnterior& vista) {
  vista.artwork = Img.GetArtwork();
  vista.imagen.TakeFrom(Img.Picture());
  vista.limites = Img.GetBounds();
  vista.autoSize = Img.AutoSize();
  vista.cursor = Img.GetCursor();
  vista.item = RgVista.ItemIndex();
  vista.vistaActiva = RgVista.Enabled();
  vista.vistaReal = VistaReal;
  vista.existe = CBExiste.Checked();
  vista.tamanioVistaTotal = tamanioVistaTotal_;
  vista.rectSel = RectSel;
}

void TFrmPrinc::RestaurarVista(VistaAnterior& vista) {
  Img.Picture().TakeFrom(vista.imagen);
  if (vista.artwork) Img.SetArtwork(vista.artwork);
  RgVista.SetItemIndex(vista.item);  // its click sizes the preview: set back below
  Img.SetAutoSize(vista.autoSize);
  Img.SetBounds(vista.limites);
  Img.SetCursor(vista.cursor);
  RgVista.SetEnabled(vista.vistaActiva);
  VistaReal = vista.vistaReal;
  CBExiste.SetChecked(vista.existe);
  tamanioVistaTotal_ = vista.tamanioVistaTotal;
  RectSel = vista.rectSel;
}

// A window of ours hidden for the capture (or the icon's menu just closed) is taken off
// the screen by the system and the programs behind it: grabbed before, it would show.
void TFrmPrinc::CapturarPantalla() { CapturarSegun(TipoCaptura::PantallaCompleta); }

std::optional<TFrmPrinc::Toma> TFrmPrinc::CapturarSegun(TipoCaptura tipo) {
  services_.desktop.WaitForHiddenWindowsGone();
  if (tipo == TipoCaptura::RegionOVentana) {
    return CapturarRegion();
  }
  if (tipo == TipoCaptura::ConDesplazamiento) return CapturarConDesplazamiento();
  imaging::Picture grab = Capturar(AreaSegunTipo(tipo, services_.desktop), grabber_);
  switch (tipo) {
    case TipoCaptura::PantallaCompleta: MostrarCaptura(std::move(grab), kVistaTotal); break;
    case TipoCaptura::ObjetoBajoElRaton: MostrarCaptura(std::move(grab), kVistaReal); break;
    case TipoCaptura::TodasLasPantallas:
    case TipoCaptura::PantallaDelRaton: MostrarCaptura(std::move(grab), kVistaTotal, true); break;
    case TipoCaptura::RegionOVentana:
    case TipoCaptura::ConDesplazamiento: break;  // taken above, through the frozen screen
  }
  return Toma{};
}

std::optional<TFrmPrinc::Toma> TFrmPrinc::CapturarSegunTipo() {
  const int item = RgTipoCaptura.ItemIndex();
  return CapturarSegun(item >= 0 && item <= static_cast<int>(TipoCaptura::ConDesplazamiento)
                           ? static_cast<TipoCaptura>(item)
                           : TipoCaptura::PantallaCompleta);
}

std::optional<TFrmPrinc::Toma> TFrmPrinc::CapturarRegion() {
  std::optional<Eleccion> eleccion = ElegirEnPantallaCongelada(services_.desktop, grabber_, services_.clipboard,
                                                               desdeUltimaRegion_ ? ultimaRegion_ : std::nullopt);
  if (!eleccion) return std::nullopt;
  MostrarCaptura(std::move(eleccion->captura), kVistaTotal, true);
  return Toma{eleccion->region, {}, eleccion->enPantalla};
}

// The capture confirmed: its region is the one "Ultima region" draws from now on.
void TFrmPrinc::CortarRegion(const Toma& toma) {
  if (toma.enPantalla) {
    ultimaRegion_ = toma.enPantalla;
    UltimaRegion1.SetEnabled(CapturadeRegion1.Enabled());
  }
  if (toma.region) {
    RectSel = *toma.region;
    DibujarRectSel();
    CortarSeleccion(*toma.region);
  }
  if (toma.aviso) ui::Application::Instance().ShowMessage(*toma.aviso);
}

void TFrmPrinc::VolverSinCaptura(bool editorVisible) {
  Show();
  if (editorVisible) FrmSel->Show();
  BringToFront();
}

void TFrmPrinc::PrepararSeleccion() {
  PermitirCorte(true);
  RgVista.SetEnabled(true);
}

void TFrmPrinc::BtnCapturarClick() {
  const bool editorVisible = FrmSel->Visible();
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
  std::optional<Toma> toma;
  try {
    // Cancelled from the icon, or the frozen screen given up.
    if (Esperar(RgTiempo.ItemIndex() == 0 ? kEsperaInstantanea : ui::StrToInt(EdtTiempo.Text()) * 1000))
      toma = CapturarSegunTipo();
    if (!toma) {
      VolverSinCaptura(editorVisible);
      return;
    }
  } catch (...) {
    VolverSinCaptura(editorVisible);  // never left without a visible window
    throw;
  }
  // Shown as it will stay, while the working file is still being written: a write that
  // fails gives the preview back as it was, and the capture fails as a whole.
  PrepararSeleccion();
  Show();
  try {
    ConfirmarCaptura();
  } catch (...) {
    VolverSinCaptura(editorVisible);
    throw;
  }
  CortarRegion(*toma);
}

void TFrmPrinc::CapturarAlInstante(TipoCaptura tipo) {
  if (!Esperar(kEsperaInstantanea)) return;
  const std::optional<Toma> toma = CapturarSegun(tipo);
  if (!toma) return;
  ConfirmarCaptura();
  PrepararSeleccion();
  CortarRegion(*toma);
}

void TFrmPrinc::CapturadeRegion1Click() { CapturarAlInstante(TipoCaptura::RegionOVentana); }

void TFrmPrinc::UltimaRegion1Click() {
  if (!ultimaRegion_) return;
  desdeUltimaRegion_ = true;
  const ui::ScopeExit despues([this] { desdeUltimaRegion_ = false; });
  CapturarAlInstante(TipoCaptura::RegionOVentana);
}

void TFrmPrinc::CapturaconDesplazamiento1Click() { CapturarAlInstante(TipoCaptura::ConDesplazamiento); }

void TFrmPrinc::CapturaInstantanea1Click() {
  if (!Esperar(kEsperaInstantanea)) return;
  CapturarPantalla();
  ConfirmarCaptura();
  PrepararSeleccion();
}

void TFrmPrinc::RegistrarTeclaCaptura() {
  using platform::CaptureKeyChoice;
  if (services_.captureKey.Register(CaptureKeyChoice::PrintScreen)) {
    CapturaInstantanea1.SetShortCut({ui::Key::PrintScreen, false});
  } else if (services_.captureKey.Register(CaptureKeyChoice::CtrlPrintScreen)) {
    CapturaInstantanea1.SetShortCut({ui::Key::PrintScreen, true});
    ui::Application::Instance().ShowMessage(kTeclaOcupada);
  } else {
    CapturaInstantanea1.SetShortCut({});
    ui::Application::Instance().ShowMessage(kTeclasOcupadas);
  }
}

void TFrmPrinc::TeclaCaptura() {
  // Not while the icon's instant capture is greyed (a sequence runs), nor while the user
  // answers a message or a dialog of the program: a capture then would change the
  // picture a Save As is about to write.
  if (!CapturaInstantanea1.Enabled() || ui::Application::Instance().Answering() || esperando_) return;
  if (!Esperar(kEsperaInstantanea)) return;
  const std::optional<Toma> toma = CapturarSegunTipo();
  if (!toma) return;
  ConfirmarCaptura();
  PrepararSeleccion();
  CortarRegion(*toma);
}

void TFrmPrinc::Capturaportiempo1Click() {
  if (!Esperar(ui::StrToInt(EdtTiempo.Text()) * 1000)) return;
  CapturarPantalla();
  ConfirmarCaptura();
  PrepararSeleccion();
}

void TFrmPrinc::RgSecuClick() {
  const bool oneShot = RgSecu.ItemIndex() != 0;
  EdtTiempo.SetEnabled(oneShot);
  RgTiempo.SetEnabled(oneShot);
  RgTipoCaptura.SetEnabled(oneShot);
  RgVista.SetEnabled(oneShot);
}

// A grab of several monitors, or of one other than the one the preview was sized for,
// is shown at half its own size rather than stretched into the preview's. The next
// whole-screen capture finds the preview at the size it had kept before.
void TFrmPrinc::MedirVistaTotal(int ancho, int alto, bool mitadPropia) {
  if (mitadPropia) {
    if (!tamanioVistaTotal_) tamanioVistaTotal_ = ui::Size{Img.Width(), Img.Height()};
    Img.SetWidth(ancho / 2);
    Img.SetHeight(alto / 2);
  } else if (tamanioVistaTotal_) {
    Img.SetWidth(tamanioVistaTotal_->width);
    Img.SetHeight(tamanioVistaTotal_->height);
    tamanioVistaTotal_.reset();
  }
}

void TFrmPrinc::RgVistaClick() {
  tamanioVistaTotal_.reset();  // the view's own sizes take over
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
