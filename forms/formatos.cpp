#include "formatos.h"

#include <iterator>
#include <memory>

#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "imaging/jpeg.h"
#include "imaging/packed_dib.h"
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

void CopiarAlPortapapeles(platform::Clipboard& clipboard, imaging::Picture copia) {
  auto kept = std::make_shared<const imaging::Picture>(std::move(copia));
  clipboard.PutPicture([kept] { return imaging::EncodePackedDib(*kept); },
                       [kept] { return imaging::EncodePng(*kept); });
}

std::optional<imaging::Picture> ImagenDelPortapapeles(platform::Clipboard& clipboard) {
  const std::optional<platform::ClipboardPicture> picture = clipboard.Picture();
  if (!picture) return std::nullopt;
  if (picture->format == platform::ClipboardFormat::Png) return imaging::DecodePng(picture->bytes);
  imaging::Picture leida = imaging::DecodePackedDib(picture->bytes);
  // A layout without a name (4 or 16 bits, explicit masks) is held only by a picture
  // loaded from a file as it is; 24 bits keep its every colour.
  if (leida.Format() == imaging::PixelFormat::Custom) leida.SetPixelFormat(imaging::PixelFormat::Bit24);
  return leida;
}
