// Opening a picture file into the editor, and a new cut from the preview: each a step of
// the history. A JPEG, a PNG or a cut passes through the selection file; a bitmap leaves
// that file alone.
#include "USel.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "formatos.h"

void TFrmSel::Abrir1Click() {
  OPD.Filter = FormatoDe(kFormatoBmp).filtro;
  ImgSel.SetAutoSize(true);
  if (OPD.Execute()) Paso([this] { ConservandoLapiz([this] { ImgSel.Picture().LoadFromFile(OPD.FileName); }); });
}

void TFrmSel::AbrirJPG1Click() { AbrirDecodificada(kFormatoJpg); }

void TFrmSel::AbrirPNG1Click() { AbrirDecodificada(kFormatoPng); }

void TFrmSel::AbrirDecodificada(int formato) {
  ImgSel.SetAutoSize(true);
  OPD.Filter = FormatoDe(formato).filtro;
  if (!OPD.Execute()) return;
  const imaging::Picture decodificada = FormatoDe(formato).decodificar(imaging::ReadFileBytes(OPD.FileName));
  PorElArchivo(decodificada);
}

void TFrmSel::TomarCorte(const imaging::Picture& corte) {
  ImgSel.SetAutoSize(true);
  PorElArchivo(corte);
}

void TFrmSel::PorElArchivo(const imaging::Picture& imagen) {
  // The file's last snapshot, still being written behind a command, must not land over it.
  Historia.Wait();
  const std::string archivo = ArchivoSeleccion();
  Paso([&] {
    imaging::WriteBmpFile(archivo, imagen, imaging::FileKind::Scratch);
    ConservandoLapiz([&] { ImgSel.Picture().LoadFromFile(archivo); });
  });
  cambiado_ = false;  // a picture that came whole: nothing of the user's work in it yet
}
