// The editor's tool state, its command frame with the one-step undo, saving and the
// window commands.
#include <exception>

#include "UPrinc.h"
#include "USel.h"
#include "ui/application.h"

namespace {

constexpr char kCampoVacio[] = "El campo de la direccion esta vacio.";
constexpr char kFiltroBmp[] = "Bitmaps (*.bmp)|*.bmp";
constexpr char kFiltroJpg[] =
    "All (*.jpg;*.jpeg)|*.jpg;*.jpeg|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg";

}  // namespace

std::string TFrmSel::ArchivoSeleccion() const {
  return FrmPrinc->ObtenerDirTemporal() + platform::kPathSeparator + "cseltemp.bmp";
}

void TFrmSel::DesactivarHerramientas() {
  FrmPrinc->CBExiste.SetChecked(false);
  FrmPrinc->Img.SetCursor(ui::Cursor::No);
  for (ui::Control* c : {static_cast<ui::Control*>(&SpeedButton1), static_cast<ui::Control*>(&SpeedButton2),
                         static_cast<ui::Control*>(&SpeedButton3), static_cast<ui::Control*>(&SpeedButton4),
                         static_cast<ui::Control*>(&SpeedButton5), static_cast<ui::Control*>(&SpeedButton6),
                         static_cast<ui::Control*>(&SpeedButton7), static_cast<ui::Control*>(&SpeedButton8),
                         static_cast<ui::Control*>(&SpeedButton9), static_cast<ui::Control*>(&SpeedButton14),
                         static_cast<ui::Control*>(&SpeedButton15), static_cast<ui::Control*>(&SpeedButton10)})
    c->SetEnabled(false);
  Image1.SetVisible(false);
  for (ui::SpeedButton* b : {&SpeedButton11, &SpeedButton12, &SpeedButton13}) b->SetEnabled(false);
}

void TFrmSel::ActivarHerramientas() {
  FrmPrinc->CBExiste.SetChecked(true);
  FrmPrinc->Img.SetCursor(ui::Cursor::Crosshair);
  for (ui::Control* c : {static_cast<ui::Control*>(&SpeedButton1), static_cast<ui::Control*>(&SpeedButton2),
                         static_cast<ui::Control*>(&SpeedButton3), static_cast<ui::Control*>(&SpeedButton4),
                         static_cast<ui::Control*>(&SpeedButton5), static_cast<ui::Control*>(&SpeedButton6),
                         static_cast<ui::Control*>(&SpeedButton7), static_cast<ui::Control*>(&SpeedButton8),
                         static_cast<ui::Control*>(&SpeedButton9), static_cast<ui::Control*>(&SpeedButton10)})
    c->SetEnabled(true);
  Image1.SetVisible(true);
  for (ui::SpeedButton* b : {&SpeedButton11, &SpeedButton12, &SpeedButton13, &SpeedButton14, &SpeedButton15})
    b->SetEnabled(true);
}

void TFrmSel::Comando(bool snapshot, const std::function<void()>& work) {
  DesactivarHerramientas();
  try {
    // The undo snapshot: what the editor holds before the command, when it holds anything.
    if (snapshot && ImgSel.Picture().HasGraphic()) ImgSel.Picture().SaveToFile(ArchivoSeleccion());
    work();
  } catch (const std::exception& failure) {
    // The failure's message first, then the tools back: a failed command must not leave
    // the editor without its tools, nor the preview without its selection.
    ui::Application::Instance().HandleException(failure);
  }
  ActivarHerramientas();
}

void TFrmSel::Deshacer1Click() { ImgSel.Picture().LoadFromFile(ArchivoSeleccion()); }

void TFrmSel::Principal1Click() {
  FrmPrinc->Show();
  FrmPrinc->BringToFront();
  Close();
}

void TFrmSel::CerrarSeleccion1Click() { Close(); }

void TFrmSel::BtnGuardarClick() {
  const std::string path = EdtGuardar.Text();
  if (path.empty()) {
    ui::Application::Instance().ShowMessage(kCampoVacio);
    return;
  }
  const imaging::Picture& picture = ImgSel.Picture().Bitmap();
  if (FrmPrinc->RgFormato.ItemIndex() == 0) {
    FrmPrinc->GuardarBMP(path, picture);
  } else {
    FrmPrinc->GuardarJPG(path, picture);
  }
}

void TFrmSel::GuardarComo1Click() {
  ui::SavePictureDialog& dialog = FrmPrinc->Sp1;
  const bool bmp = FrmPrinc->RgFormato.ItemIndex() == 0;
  dialog.FileName = "Captura";
  dialog.DefaultExt = bmp ? "bmp" : "jpg";
  dialog.Filter = bmp ? kFiltroBmp : kFiltroJpg;
  if (!dialog.Execute()) return;
  const imaging::Picture& picture = ImgSel.Picture().Bitmap();
  if (bmp) {
    FrmPrinc->GuardarBMP(dialog.FileName, picture);
  } else {
    FrmPrinc->GuardarJPG(dialog.FileName, picture);
  }
}
