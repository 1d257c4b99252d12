// Opening a picture file into the editor, and a new cut from the preview: each a step of
// the history. A JPEG, a PNG or a cut passes through the selection file; a bitmap leaves
// that file alone.
#include "USel.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "formatos.h"

std::optional<std::string> TFrmSel::ElegirArchivoAbrir(int formato) {
  OPD.Filter = FormatoDe(formato).filtro;
  if (!OPD.Execute()) return std::nullopt;
  return OPD.FileName;
}

void TFrmSel::Abrir1Click() {
  ImgSel.SetAutoSize(true);
  if (const auto archivo = ElegirArchivoAbrir(kFormatoBmp))
    Paso([&] { ConservandoLapiz([&] { ImgSel.Picture().LoadFromFile(*archivo); }); });
}

void TFrmSel::AbrirJPG1Click() { AbrirDecodificada(kFormatoJpg); }

void TFrmSel::AbrirPNG1Click() { AbrirDecodificada(kFormatoPng); }

void TFrmSel::AbrirDecodificada(int formato) {
  ImgSel.SetAutoSize(true);
  const auto archivo = ElegirArchivoAbrir(formato);
  if (!archivo) return;
  const imaging::Picture decodificada = FormatoDe(formato).decodificar(imaging::ReadFileBytes(*archivo));
  PorElArchivo(decodificada);
}

void TFrmSel::TomarCorte(const imaging::Picture& corte) {
  ImgSel.SetAutoSize(true);
  PorElArchivo(corte);
}

void TFrmSel::MostrarCorte(const imaging::Picture& corte) {
  TomarCorte(corte);
  Show();
  BringToFront();
  // The tools' letters work at once, rather than typing into the quick-save box.
  ImgSel.TakeKeyboard();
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
