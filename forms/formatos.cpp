#include "formatos.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "imaging/jpeg.h"
#include "imaging/png.h"

namespace {

// The file takes the picture's own format, also one without a name (2, 4 or 16 bits as
// opened): the rows are written as they are, so the pixels are exactly the picture's.
void ComoBmp(const std::string& path, const imaging::Picture& picture) {
  imaging::WriteBmpFile(path, picture, imaging::FileKind::UserFile);
}

void ComoJpg(const std::string& path, const imaging::Picture& picture) {
  imaging::WriteFileBytes(path, imaging::EncodeJpeg(picture), imaging::FileKind::UserFile);
}

void ComoPng(const std::string& path, const imaging::Picture& picture) {
  imaging::WriteFileBytes(path, imaging::EncodePng(picture), imaging::FileKind::UserFile);
}

constexpr FormatoImagen kFormatos[] = {
    {".bmp", nullptr, "Bitmaps (*.bmp)|*.bmp", ComoBmp, imaging::DecodeBmp},
    {".jpg", ".jpeg", "All (*.jpg;*.jpeg)|*.jpg;*.jpeg|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg", ComoJpg,
     imaging::DecodeJpeg},
    {".png", nullptr, "PNG (*.png)|*.png", ComoPng, imaging::DecodePng},
};

}  // namespace

const FormatoImagen& FormatoDe(int item) {
  // A selector with no item chosen saves as JPEG, the design-time choice.
  if (item < 0 || item >= static_cast<int>(std::size(kFormatos))) return kFormatos[kFormatoJpg];
  return kFormatos[item];
}

namespace {

// The name's ending from its last dot, in lower case; empty when its last part has none.
std::string Terminacion(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  const std::size_t separator = path.find_last_of("\\/");
  if (dot == std::string::npos || (separator != std::string::npos && separator > dot)) return {};
  std::string ending = path.substr(dot);
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ending;
}

}  // namespace

const FormatoImagen* FormatoDelNombre(const std::string& path) {
  const std::string ending = Terminacion(path);
  for (const FormatoImagen& f : kFormatos)
    if (ending == f.extension || (f.otraExtension && ending == f.otraExtension)) return &f;
  return nullptr;
}

const FormatoImagen& FormatoParaArchivo(const std::string& path, int elegido) {
  const FormatoImagen* delNombre = FormatoDelNombre(path);
  return delNombre ? *delNombre : FormatoDe(elegido);
}

std::string ConExtensionDe(const std::string& path, const FormatoImagen& formato) {
  const FormatoImagen* delNombre = FormatoDelNombre(path);
  if (!delNombre || delNombre == &formato) return path;  // "x.jpeg" stays as typed for JPEG
  return path.substr(0, path.find_last_of('.')) + formato.extension;
}
