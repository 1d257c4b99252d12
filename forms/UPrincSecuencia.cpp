// The capture sequence: a screen capture written to a numbered file at every tick of the
// capture timer, until the user stops it, a time has passed or a number of images has
// been written. The settings are read from their window whenever they are needed.
#include "UCapCon.h"
#include "UPrinc.h"
#include "USel.h"
#include "formatos.h"
#include "imaging/file_bytes.h"
#include "ui/application.h"
#include "ui/scope_exit.h"
#include "ui/str_to_int.h"

namespace {

using sequence::Fin;

Fin FinElegido() { return static_cast<Fin>(FrmCapCon->RGTipo.ItemIndex()); }

constexpr char kCarpetaImposible[] = "No se pudo crear la carpeta de la secuencia:\r";

}  // namespace

void TFrmPrinc::Capturacontinua1Click() { FrmCapCon->ShowModal(); }

void TFrmPrinc::DetenerCapturaSecuencial1Click() { BtnCapturar.Click(); }

void TFrmPrinc::TSegTimer() { Contadores.Segundo(); }

bool TFrmPrinc::PuedeEmpezarLimitada(int& segundosLimite) {
  // Every field is converted before the window hides, so that a sequence that cannot end
  // never starts; a text that is no number fails here with the conversion's message.
  const int segundos = ui::StrToInt(FrmCapCon->EdtSS.Text());
  const int minutos = ui::StrToInt(FrmCapCon->EdtMM.Text());
  const int horas = ui::StrToInt(FrmCapCon->EdtHH.Text());
  segundosLimite = sequence::SegundosDe(horas, minutos, segundos);
  // The interval the settings ask for holds for every end mode.
  std::string problema = FrmCapCon->ProblemaIntervalo();
  if (problema.empty() && FinElegido() == Fin::PorCantidad) problema = FrmCapCon->ProblemaCantidad();
  if (problema.empty()) return true;
  ui::Application::Instance().ShowMessage(problema);
  return false;
}

bool TFrmPrinc::CarpetaDeSecuencia() {
  // A new profile has no "C:\Temp\": every tick would fail on it.
  const std::string carpeta = FrmCapCon->EdtCarpeta.Text();
  if (carpeta.empty() || imaging::MakeFolder(carpeta)) return true;
  ui::Application::Instance().ShowMessage(kCarpetaImposible + carpeta);
  return false;
}

void TFrmPrinc::AlternarSecuencia() {
  const Fin fin = FinElegido();
  int segundosLimite = 0;
  if (fin != Fin::Manual && !PuedeEmpezarLimitada(segundosLimite)) return;
  const bool arrancando = BtnCapturar.Caption() == "Iniciar";
  if (arrancando && !CarpetaDeSecuencia()) return;
  // A manual start with a number the timer cannot take is refused before anything
  // changes; a text that is no number at all fails below, as the conversion does.
  if (fin == Fin::Manual && arrancando && FrmCapCon->IntervaloEsEntero()) {
    const std::string problema = FrmCapCon->ProblemaIntervalo();
    if (!problema.empty()) {
      ui::Application::Instance().ShowMessage(problema);
      return;
    }
  }
  Cerrar1.SetEnabled(false);
  CapturaInstantanea1.SetEnabled(false);
  Capturaportiempo1.SetEnabled(false);
  CapturadeRegion1.SetEnabled(false);
  UltimaRegion1.SetEnabled(false);
  CapturaconDesplazamiento1.SetEnabled(false);
  Grabar1.SetEnabled(false);
  Grabar2.SetEnabled(false);
  Contadores.Reiniciar();
  FrmSel->Close();
  if (fin == Fin::Manual) {
    BtnCapturar.SetCaption(arrancando ? "Detener" : "Iniciar");
    DetenerCapturaSecuencial1.SetEnabled(arrancando);
    if (!arrancando) Cerrar1.SetEnabled(true);
    // A stop stops before anything can fail: the field is read after the timer is off,
    // so an interval that is no number cannot keep the sequence writing.
    if (!arrancando) DetenerSecuencia();
    // A stop with an interval the timer cannot take leaves it the one it has.
    const int segundos = ui::StrToInt(FrmCapCon->EdtTiempo.Text());
    if (sequence::IntervaloValido(segundos)) T1.SetInterval(segundos * 1000);
    if (arrancando) T1.SetEnabled(true);
    return;
  }
  Hide();
  Contadores.EmpezarLimitada(segundosLimite);
  T1.SetInterval(ui::StrToInt(FrmCapCon->EdtTiempo.Text()) * 1000);
  T1.SetEnabled(true);
  TSeg.SetEnabled(true);
}

void TFrmPrinc::T1Timer() {
  // A message box runs its own message loop, which delivers further ticks: those are
  // skipped (no image, no number used), so at most one message is open. A failure is
  // shown here, while the tick still holds its place, rather than once it has let go.
  // Nor while a one-shot capture waits: it stands for a blocking wait, in which no timer runs.
  if (enTick_ || esperando_) return;
  const auto enCurso = ui::FlagFor(enTick_);
  try {
    CapturarEnSecuencia();
  } catch (const std::exception& falla) {
    ui::Application::Instance().HandleException(falla);
  }
}

void TFrmPrinc::CapturarEnSecuencia() {
  const Fin fin = FinElegido();
  {
    const imaging::Picture pantalla = Capturar(AreaPantallaPrincipal(services_.desktop), grabber_);
    const std::string carpeta = FrmCapCon->EdtCarpeta.Text(), nombre = FrmCapCon->EdtNombre.Text();
    const std::string extension = FormatoDe(RgFormato.ItemIndex()).extension;
    const auto archivo = [&](int numero) { return sequence::NombreArchivo(carpeta, nombre, numero, extension); };
    // Looked for at every tick: a file may have come since the last one.
    Contadores.NumeroCaptura = sequence::PrimerNumeroLibre(
        Contadores.NumeroCaptura, [&](int numero) { return imaging::NameTaken(archivo(numero)); });
    // The first file that cannot be written ends the run: the next tick would only fail
    // the same way, message after message.
    if (!GuardarEn(archivo(Contadores.NumeroCaptura), pantalla, RgFormato.ItemIndex(), false)) {
      DetenerPorFalla();
      return;
    }
  }  // the screen's picture is gone before the next tick
  const auto cantidad = [] { return ui::StrToInt(FrmCapCon->EdtImg.Text()); };
  if (Contadores.TrasCaptura(fin, cantidad)) TerminarLimitada();
}

void TFrmPrinc::DetenerSecuencia() {
  T1.SetEnabled(false);
  Restaurar1.SetEnabled(true);
  CapturaInstantanea1.SetEnabled(true);
  Capturaportiempo1.SetEnabled(true);
  CapturadeRegion1.SetEnabled(true);
  UltimaRegion1.SetEnabled(ultimaRegion_.has_value());
  CapturaconDesplazamiento1.SetEnabled(true);
  Grabar1.SetEnabled(true);
  Grabar2.SetEnabled(true);
}

void TFrmPrinc::DetenerPorFalla() {
  // A manual run ends as its button ends it, the window left where it is; a limited one
  // as at its end, the window back.
  if (BtnCapturar.Caption() != "Detener") {
    TerminarLimitada();
    return;
  }
  BtnCapturar.SetCaption("Iniciar");
  DetenerCapturaSecuencial1.SetEnabled(false);
  Cerrar1.SetEnabled(true);
  DetenerSecuencia();
}

void TFrmPrinc::TerminarLimitada() {
  DetenerSecuencia();
  // Nothing runs any more: the program may be closed from the icon again.
  Cerrar1.SetEnabled(true);
  Show();
}

void TFrmPrinc::PermitirSecuencia() { RgSecu.SetEnabled(true); }
