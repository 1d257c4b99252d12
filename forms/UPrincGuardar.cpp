// The savers of both windows: the quick save and Save As in the format chosen in the main
// window, and the sequence's silent saves. A failure of any kind ends in one fixed message.
#include <exception>

#include "UPrinc.h"
#include "USel.h"
#include "formatos.h"
#include "imaging/imaging_error.h"
#include "ui/application.h"

namespace {

constexpr char kFinalizado[] = "Proceso Finalizado.";
constexpr char kErrorGuardar[] =
    "A ocurrido un error al intentar guasrdar\rRevise la direccion en la que intenta guardar la imgen";
constexpr char kCampoVacio[] = "El campo de la direccion esta vacio.";

void Aviso(const char* text) { ui::Application::Instance().ShowMessage(text); }

// False when the file could not be written, after the message.
bool Guardar(const std::string& path, const imaging::Picture& picture, bool confirmar,
             void (*escribir)(const std::string&, const imaging::Picture&)) {
  try {
    // A picture with no pixels would replace the user's file with an empty one.
    if (picture.Empty()) throw imaging::ImagingError(imaging::kInvalidPixelFormat);
    escribir(path, picture);
    if (confirmar) Aviso(kFinalizado);
    return true;
  } catch (const std::exception&) {
    Aviso(kErrorGuardar);
    return false;
  }
}

}  // namespace

void TFrmPrinc::GuardarBMP(const std::string& path, const imaging::Picture& picture) {
  Guardar(path, picture, true, FormatoDe(kFormatoBmp).escribir);
}

void TFrmPrinc::GuardarJPG(const std::string& path, const imaging::Picture& picture) {
  Guardar(path, picture, true, FormatoDe(kFormatoJpg).escribir);
}

void TFrmPrinc::GuardarBMPSilencioso(const std::string& path, const imaging::Picture& picture) {
  Guardar(path, picture, false, FormatoDe(kFormatoBmp).escribir);
}

void TFrmPrinc::GuardarJPGSilencioso(const std::string& path, const imaging::Picture& picture) {
  Guardar(path, picture, false, FormatoDe(kFormatoJpg).escribir);
}

bool TFrmPrinc::GuardarEnFormatoElegido(const std::string& path, const imaging::Picture& picture, bool confirmar) {
  return Guardar(path, picture, confirmar, FormatoParaArchivo(path, RgFormato.ItemIndex()).escribir);
}

bool TFrmPrinc::GuardadoRapido(const std::string& path, const imaging::Picture& picture) {
  if (path.empty()) {
    Aviso(kCampoVacio);
    return false;
  }
  return GuardarEnFormatoElegido(path, picture, true);
}

const FormatoImagen* TFrmPrinc::ElegirArchivoGuardar() {
  const FormatoImagen& formato = FormatoDe(RgFormato.ItemIndex());
  Sp1.FileName = "Captura";
  Sp1.DefaultExt = formato.ExtensionPorOmision();
  Sp1.Filter = formato.filtro;
  return Sp1.Execute() ? &formato : nullptr;
}

bool TFrmPrinc::GuardarComo(const imaging::PictureHolder& picture) {
  // The picture as it is once the user has chosen.
  return ElegirArchivoGuardar() && GuardarEnFormatoElegido(Sp1.FileName, picture.Bitmap(), true);
}

// The main window saves the capture as the user took it: the rubber band left on the
// preview is not part of it.
void TFrmPrinc::BtnGuardarClick() { GuardadoRapido(EdtGuardar.Text(), ImagenSinMarco()); }

void TFrmPrinc::GuardarComo1Click() {
  if (ElegirArchivoGuardar()) GuardarEnFormatoElegido(Sp1.FileName, ImagenSinMarco(), true);
}

// The quick-save paths follow the format chosen, where they end in one of ours: the
// file then holds what its name says.
void TFrmPrinc::RgFormatoClick() {
  const FormatoImagen& formato = FormatoDe(RgFormato.ItemIndex());
  EdtGuardar.SetText(ConExtensionDe(EdtGuardar.Text(), formato));
  if (FrmSel) FrmSel->EdtGuardar.SetText(ConExtensionDe(FrmSel->EdtGuardar.Text(), formato));
}
