// Opening a picture file into the editor. A JPEG or a PNG passes through the selection file, so
// that undo right after it gives back the opened picture; a bitmap leaves that file alone.
#include "USel.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "formatos.h"

void TFrmSel::Abrir1Click() {
  OPD.Filter = FormatoDe(kFormatoBmp).filtro;
  ImgSel.SetAutoSize(true);
  if (OPD.Execute()) ImgSel.Picture().LoadFromFile(OPD.FileName);
}

void TFrmSel::AbrirJPG1Click() { AbrirDecodificada(kFormatoJpg); }

void TFrmSel::AbrirPNG1Click() { AbrirDecodificada(kFormatoPng); }

void TFrmSel::AbrirDecodificada(int formato) {
  ImgSel.SetAutoSize(true);
  OPD.Filter = FormatoDe(formato).filtro;
  if (!OPD.Execute()) return;
  const imaging::Picture decodificada = FormatoDe(formato).decodificar(imaging::ReadFileBytes(OPD.FileName));
  const std::string archivo = ArchivoSeleccion();
  imaging::WriteBmpFile(archivo, decodificada, imaging::FileKind::Scratch);
  ImgSel.Picture().LoadFromFile(archivo);
}
