#include "formatos.h"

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
    {".bmp", "Bitmaps (*.bmp)|*.bmp", ComoBmp, imaging::DecodeBmp},
    {".jpg", "All (*.jpg;*.jpeg)|*.jpg;*.jpeg|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg", ComoJpg,
     imaging::DecodeJpeg},
    {".png", "PNG (*.png)|*.png", ComoPng, imaging::DecodePng},
};

}  // namespace

const FormatoImagen& FormatoDe(int item) {
  // A selector with no item chosen saves as JPEG, the design-time choice.
  if (item < 0 || item >= static_cast<int>(std::size(kFormatos))) return kFormatos[kFormatoJpg];
  return kFormatos[item];
}
