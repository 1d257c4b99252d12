// The main window's savers, its quick save and its Save As.
#include <exception>

#include "UPrinc.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "imaging/imaging_error.h"
#include "imaging/jpeg.h"
#include "ui/application.h"

namespace {

constexpr char kFinalizado[] = "Proceso Finalizado.";
constexpr char kErrorGuardar[] =
    "A ocurrido un error al intentar guasrdar\rRevise la direccion en la que intenta guardar la imgen";
constexpr char kCampoVacio[] = "El campo de la direccion esta vacio.";

constexpr char kFiltroBmp[] = "Bitmaps (*.bmp)|*.bmp";
constexpr char kFiltroJpg[] =
    "All (*.jpg;*.jpeg)|*.jpg;*.jpeg|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg";

void Aviso(const char* text) { ui::Application::Instance().ShowMessage(text); }

// Writes the picture with `write`; a failure of any kind ends in the one fixed message.
template <typename Write>
void Guardar(const std::string& path, const imaging::Picture& picture, bool confirmar, Write write) {
  try {
    // A picture with no pixels would replace the user's file with an empty one.
    if (picture.Empty()) throw imaging::ImagingError(imaging::kInvalidPixelFormat);
    write(path, picture);
    if (confirmar) Aviso(kFinalizado);
  } catch (const std::exception&) {
    Aviso(kErrorGuardar);
  }
}

// The file takes the picture's own format, also one without a name (2, 4 or 16 bits as
// opened): the rows are written as they are, so the pixels are exactly the picture's.
void ComoBmp(const std::string& path, const imaging::Picture& picture) { imaging::WriteBmpFile(path, picture); }

void ComoJpg(const std::string& path, const imaging::Picture& picture) {
  imaging::WriteFileBytes(path, imaging::EncodeJpeg(picture));
}

}  // namespace

void TFrmPrinc::GuardarBMP(const std::string& path, const imaging::Picture& picture) {
  Guardar(path, picture, true, ComoBmp);
}

void TFrmPrinc::GuardarJPG(const std::string& path, const imaging::Picture& picture) {
  Guardar(path, picture, true, ComoJpg);
}

void TFrmPrinc::GuardarBMPSilencioso(const std::string& path, const imaging::Picture& picture) {
  Guardar(path, picture, false, ComoBmp);
}

void TFrmPrinc::GuardarJPGSilencioso(const std::string& path, const imaging::Picture& picture) {
  Guardar(path, picture, false, ComoJpg);
}

void TFrmPrinc::BtnGuardarClick() {
  const std::string path = EdtGuardar.Text();
  if (path.empty()) {
    Aviso(kCampoVacio);
    return;
  }
  const imaging::Picture& picture = Img.Picture().Bitmap();
  if (RgFormato.ItemIndex() == 0) {
    GuardarBMP(path, picture);
  } else {
    GuardarJPG(path, picture);
  }
}

void TFrmPrinc::GuardarComo1Click() {
  const bool bmp = RgFormato.ItemIndex() == 0;
  Sp1.FileName = "Captura";
  Sp1.DefaultExt = bmp ? "bmp" : "jpg";
  Sp1.Filter = bmp ? kFiltroBmp : kFiltroJpg;
  if (!Sp1.Execute()) return;
  const imaging::Picture& picture = Img.Picture().Bitmap();
  if (bmp) {
    GuardarBMP(Sp1.FileName, picture);
  } else {
    GuardarJPG(Sp1.FileName, picture);
  }
}
