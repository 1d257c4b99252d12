// Opening a picture file into the main window's preview, as if it had been captured: the
// working capture file holds the same picture, and a cut can be made over it.
#include "UPrinc.h"
#include "USel.h"
#include "imaging/picture_holder.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "formatos.h"

void TFrmPrinc::AbrirBMP1Click() {
  const auto archivo = FrmSel->ElegirArchivoAbrir(kFormatoBmp);
  if (!archivo) return;
  imaging::PictureHolder abierta;
  abierta.LoadFromFile(*archivo);
  // The working file is written before the preview takes the picture: when it cannot be
  // written, the preview keeps the picture that the file still holds, so a cut never
  // takes pixels of a picture other than the one shown.
  abierta.SaveToFile(ArchivoCapturaEn(ObtenerDirTemporal()), imaging::FileKind::Scratch);
  Img.Picture().TakeFrom(abierta);
  MostrarAbierta();
}

void TFrmPrinc::AbrirJPG1Click() { AbrirDecodificada(kFormatoJpg); }

void TFrmPrinc::AbrirPNG1Click() { AbrirDecodificada(kFormatoPng); }

void TFrmPrinc::AbrirDecodificada(int formato) {
  const auto elegido = FrmSel->ElegirArchivoAbrir(formato);
  if (!elegido) return;
  // Read in the format of the item whatever the name, and shown through the working file
  // as a bitmap.
  const imaging::Picture decodificada = FormatoDe(formato).decodificar(imaging::ReadFileBytes(*elegido));
  const std::string archivo = ArchivoCapturaEn(ObtenerDirTemporal());
  imaging::WriteBmpFile(archivo, decodificada, imaging::FileKind::Scratch);
  Img.Picture().LoadFromFile(archivo);
  MostrarAbierta();
}

void TFrmPrinc::MostrarAbierta() {
  PrepararSeleccion();
  // A picture of another kind than a bitmap stops here with the drawing surface's message.
  PrepararMarco(Img.Picture().Surface(Img.Width(), Img.Height()));
  RgVista.SetItemIndex(kVistaReal);
}
