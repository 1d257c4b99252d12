// The main window's saves, through the savers both windows share: the quick save and Save
// As of the preview's capture, the savers by their names, and the format selector that
// both windows' saves follow.
#include "UPrinc.h"
#include "USel.h"
#include "formatos.h"
#include "guardado.h"

void TFrmPrinc::GuardarBMP(const std::string& path, const imaging::Picture& picture) {
  GuardarComoFormato(path, picture, kFormatoBmp, true);
}

void TFrmPrinc::GuardarJPG(const std::string& path, const imaging::Picture& picture) {
  GuardarComoFormato(path, picture, kFormatoJpg, true);
}

void TFrmPrinc::GuardarBMPSilencioso(const std::string& path, const imaging::Picture& picture) {
  GuardarComoFormato(path, picture, kFormatoBmp, false);
}

void TFrmPrinc::GuardarJPGSilencioso(const std::string& path, const imaging::Picture& picture) {
  GuardarComoFormato(path, picture, kFormatoJpg, false);
}

ComoGuardar TFrmPrinc::Guardado() { return {RgFormato.ItemIndex(), Sp1}; }

// The main window saves the capture as the user took it: the rubber band left on the
// preview is not part of it.
void TFrmPrinc::BtnGuardarClick() { GuardadoRapido(EdtGuardar.Text(), ImagenSinMarco(), RgFormato.ItemIndex()); }

void TFrmPrinc::GuardarComo1Click() {
  // The picture as it is once the user has chosen.
  if (ElegirArchivoGuardar(Guardado())) GuardarEn(Sp1.FileName, ImagenSinMarco(), RgFormato.ItemIndex(), true);
}

// The quick-save paths follow the format chosen, where they end in one of ours: the
// file then holds what its name says.
void TFrmPrinc::RgFormatoClick() {
  const FormatoImagen& formato = FormatoDe(RgFormato.ItemIndex());
  EdtGuardar.SetText(ConExtensionDe(EdtGuardar.Text(), formato));
  if (FrmSel) FrmSel->SeguirFormato(formato);
}
