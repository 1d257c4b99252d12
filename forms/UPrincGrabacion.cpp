// The main window's recordings: the area chosen on the frozen screen, recorded into a
// new numbered file beside the quick save's, with the marks around it and the icon's tip
// saying how to stop, until the user stops it or it can go on no more.
#include <string>
#include <utility>

#include "UGrabacion.h"
#include "UPrinc.h"
#include "record/mp4_stream.h"
#include "USel.h"
#include "eleccion.h"
#include "grabacion.h"
#include "guardado.h"
#include "imaging/file_bytes.h"
#include "sequence/contadores.h"
#include "ui/application.h"
#include "ui/scope_exit.h"

namespace {

constexpr int kPrimerNumero = 100;
// Made and taken by other programs between the look and the making: the next ones tried.
constexpr int kIntentos = 8;

constexpr char kTipGrabando[] = ": grabando (clic para detener)";
constexpr char kGuardada[] = "Grabación guardada en:\r";
constexpr char kDemasiadoGrande[] =
    "La zona es demasiado grande para un video MP4 (hasta unos 4096 x 2304 píxeles).\r"
    "Elija una zona menor, o grabe en GIF o WEBP.";

constexpr char kTeclaOcupada[] =
    "La tecla Mayús+Impr Pant ya la usa otro programa.\rKelvora graba con Ctrl+Mayús+Impr Pant.";
constexpr char kTeclasOcupadas[] =
    "Las teclas Mayús+Impr Pant y Ctrl+Mayús+Impr Pant ya las usan otros programas.\r"
    "Kelvora no tiene tecla de grabacion: grabe con el menu Grabacion o con el menu del icono.";

// The marks' button, or the user's word given another way (the icon, the key, the
// program told to end) while the run was busy grabbing.
class MarcasConPedido : public platform::RecordingMarks {
 public:
  MarcasConPedido(platform::RecordingMarks& marcas, const bool& pedido) : marcas_(marcas), pedido_(pedido) {}
  void ShowTime(const std::string& elapsed) override { marcas_.ShowTime(elapsed); }
  bool StopAsked() override { return pedido_ || marcas_.StopAsked(); }
  bool Gone() override { return marcas_.Gone(); }

 private:
  platform::RecordingMarks& marcas_;
  const bool& pedido_;
};

std::string Perdidos(int cuantos) {
  return "\rSe perdieron " + std::to_string(cuantos) + (cuantos == 1 ? " cuadro" : " cuadros") +
         ": el equipo no alcanzó a tomarlos o codificarlos a tiempo.";
}

// The folder of a path, with its separator; empty for a bare name.
std::string CarpetaDe(const std::string& ruta) {
  const std::size_t fin = ruta.find_last_of("\\/");
  return fin == std::string::npos ? std::string() : ruta.substr(0, fin + 1);
}

}  // namespace

void TFrmPrinc::Grabar1Click() { Grabar(); }

void TFrmPrinc::ConfigurarGrabacion1Click() { FrmGrabacion->ShowModal(); }

void TFrmPrinc::RegistrarTeclaGrabacion() {
  using platform::CaptureKeyChoice;
  ui::ShortCut tecla{ui::Key::PrintScreen, false, true};
  if (services_.recordKey.Register(CaptureKeyChoice::ShiftPrintScreen)) {
  } else if (services_.recordKey.Register(CaptureKeyChoice::CtrlShiftPrintScreen)) {
    tecla.ctrl = true;
    ui::Application::Instance().ShowMessage(kTeclaOcupada);
  } else {
    tecla = {};
    ui::Application::Instance().ShowMessage(kTeclasOcupadas);
  }
  Grabar1.SetShortCut(tecla);
  Grabar2.SetShortCut(tecla);
}

void TFrmPrinc::TeclaGrabacion() {
  if (Grabando()) {
    DetenerGrabacion();
    return;
  }
  // As the capture key: not while a sequence runs, a capture waits or the user answers.
  if (!Grabar1.Enabled() || ui::Application::Instance().Answering() || esperando_) return;
  Grabar();
}

void TFrmPrinc::DetenerGrabacion() {
  if (!Grabando()) return;
  detenerGrabacion_ = true;
  services_.sleeper.Cancel();
}

void TFrmPrinc::TerminarGrabacion() {
  DetenerGrabacion();
  if (grabadoraEnCurso_) grabadoraEnCurso_->StopAfterLast();
}

std::string TFrmPrinc::ArchivoDeGrabacion(const char* extension) const {
  std::string carpeta = CarpetaDe(EdtGuardar.Text());
  if (carpeta.empty()) carpeta = DirDocumentos + platform::kPathSeparator;
  const auto archivo = [&](int numero) { return sequence::NombreArchivo(carpeta, "Grabacion", numero, extension); };
  return archivo(sequence::PrimerNumeroLibre(kPrimerNumero, [&](int n) { return imaging::NameTaken(archivo(n)); }));
}

void TFrmPrinc::Grabar() {
  if (Grabando() || esperando_) return;
  GrabacionHecha hecha;
  std::string ruta;
  bool sinArchivo = false, demasiadoGrande = false;
  {
    const bool visible = Visible(), editorVisible = FrmSel->Visible();
    FrmSel->Close();
    Hide();
    // The windows as they were, whatever ends the recording, before its message.
    const ui::ScopeExit volver([&] {
      if (visible) {
        Show();
        BringToFront();
      }
      if (editorVisible) FrmSel->Show();
    });
    services_.desktop.WaitForHiddenWindowsGone();
    const std::optional<imaging::Rect> area = ElegirZonaEnPantalla(services_.desktop, grabber_, services_.clipboard);
    if (!area || area->Empty()) return;
    // H.264 has no level for a picture larger than that (two 4K screens side by side).
    demasiadoGrande = FrmGrabacion->Formato() == record::Format::Mp4 &&
                      !record::Mp4Stream::Fits(area->Width(), area->Height());
    if (!demasiadoGrande) sinArchivo = !GrabarArea(*area, ruta, hecha);
  }
  services_.recordKey.DropPresses();
  services_.captureKey.DropPresses();
  if (demasiadoGrande) {
    ui::Application::Instance().ShowMessage(kDemasiadoGrande);
  } else if (sinArchivo) {
    AvisarErrorAlGuardar();
  } else if (!ui::Application::Instance().Terminated()) {
    AvisarGrabacion(hecha, ruta);
  }
}

bool TFrmPrinc::GrabarArea(const imaging::Rect& area, std::string& ruta, GrabacionHecha& hecha) {
  const AjustesGrabacion ajustes{FrmGrabacion->Formato(), FrmGrabacion->CuadrosPorSegundo(), FrmGrabacion->Puntero()};
  std::unique_ptr<record::Recorder> grabadora;
  for (int intento = 0; intento < kIntentos && !(grabadora && grabadora->Started()); ++intento) {
    ruta = ArchivoDeGrabacion(FrmGrabacion->Extension());
    grabadora = std::make_unique<record::Recorder>(ajustes.formato, ruta, area.Width(), area.Height());
  }
  if (!grabadora->Started()) return false;
  platform::NotificationIcon& icono = services_.notificationIcon;
  const std::string titulo = ui::Application::Instance().Title();
  const bool habiaIcono = icono.Shown();
  if (habiaIcono) {
    icono.SetTip(titulo + kTipGrabando);
  } else {
    icono.Add(titulo + kTipGrabando);
  }
  const ui::ScopeExit iconoComoEstaba([&] {
    if (habiaIcono) {
      icono.SetTip(titulo);
    } else {
      QuitarIcono();
    }
  });
  const std::unique_ptr<platform::RecordingMarks> marcas = services_.recording.Around(area);
  // The icon's click ends it, as it ends a wait; no other command runs meanwhile.
  const auto esperando = ui::FlagFor(esperando_);
  detenerGrabacion_ = false;
  grabadoraEnCurso_ = grabadora.get();
  const ui::ScopeExit enCurso([this] { grabadoraEnCurso_ = nullptr; });
  MarcasConPedido conPedido(*marcas, detenerGrabacion_);
  hecha = GrabarZona(area, ajustes, grabber_, conPedido, services_.sleeper, *grabadora);
  return true;
}

void TFrmPrinc::AvisarGrabacion(const GrabacionHecha& hecha, const std::string& ruta) {
  if (hecha.grabado.writeFailed) AvisarErrorAlGuardar();
  if (hecha.grabado.frames == 0) return;  // nothing was kept: no file
  std::string aviso = kGuardada + ruta;
  // Frames the encoder could not take and ticks a slow grab let go are lost alike.
  if (const int perdidos = hecha.grabado.dropped + hecha.saltados; perdidos > 0) aviso += Perdidos(perdidos);
  ui::Application::Instance().ShowMessage(aviso);
}
