#include "portapapeles.h"

#include <memory>

#include "imaging/packed_dib.h"
#include "imaging/png.h"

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
