// The editor's tool state, its command frame (each command that changes the picture a
// step of the history), saving and the window commands.
#include <exception>
#include <initializer_list>

#include "UPrinc.h"
#include "USel.h"
#include "formatos.h"
#include "guardado.h"
#include "ui/application.h"

std::string TFrmSel::ArchivoSeleccion() const {
  return TFrmPrinc::ArchivoSeleccionEn(FrmPrinc->ObtenerDirTemporal());
}

void TFrmSel::SeguirFormato(const FormatoImagen& formato) {
  EdtGuardar.SetText(ConExtensionDe(EdtGuardar.Text(), formato));
}

void TFrmSel::Herramientas(bool activas) {
  for (ui::Control* tool : std::initializer_list<ui::Control*>{
           &SpeedButton1, &SpeedButton2, &SpeedButton3, &SpeedButton4, &SpeedButton5, &SpeedButton6, &SpeedButton7,
           &SpeedButton8, &SpeedButton9, &SpeedButton10, &SpeedButton11, &SpeedButton12, &SpeedButton13,
           &SpeedButton14, &SpeedButton15})
    tool->SetEnabled(activas);
  for (const auto& m : Marcadores()) m.button.SetEnabled(activas);
  Image1.SetVisible(activas);
}

void TFrmSel::DesactivarHerramientas() {
  FrmPrinc->PermitirCorte(false);
  Herramientas(false);
}

void TFrmSel::ActivarHerramientas() {
  FrmPrinc->PermitirCorte(true);
  Herramientas(true);
}

void TFrmSel::Comando(bool snapshot, const std::function<void()>& work) {
  DesactivarHerramientas();
  try {
    if (snapshot) {
      Paso(work, ArchivoSeleccion());
    } else {
      work();
    }
  } catch (const std::exception& failure) {
    // The failure's message first, then the tools back: a failed command must not leave
    // the editor without its tools, nor the preview without its selection.
    ui::Application::Instance().HandleException(failure);
  }
  ActivarHerramientas();
  ImgSel.TakeKeyboard();  // as after a click on a toolbar's button
}

void TFrmSel::Principal1Click() {
  FrmPrinc->Show();
  FrmPrinc->BringToFront();
  Close();
}

void TFrmSel::CerrarSeleccion1Click() { Close(); }

// Saves take the picture with its marks drawn in; the marks stay editable, and the
// picture has the keyboard again, for them.
void TFrmSel::BtnGuardarClick() {
  ConMarcas([this](const imaging::Picture& imagen) {
    if (GuardadoRapido(EdtGuardar.Text(), imagen, FrmPrinc->Guardado().formato)) cambiado_ = false;
  });
  ImgSel.TakeKeyboard();
}

void TFrmSel::GuardarComo1Click() {
  Marcar([&] { Marcado.FinishText(); });
  if (Marcado.All().empty()) {
    if (GuardarComo(FrmPrinc->Guardado(), ImgSel.Picture().Bitmap())) cambiado_ = false;
    return;
  }
  ConMarcas([this](const imaging::Picture& imagen) {
    if (GuardarComo(FrmPrinc->Guardado(), imagen)) cambiado_ = false;
  });
}
