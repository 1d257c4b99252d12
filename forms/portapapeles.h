// Pictures to and from the clipboard, for both windows' "Copiar" and the editor's "Pegar".
#pragma once
#include <optional>

#include "imaging/picture.h"
#include "imaging/picture_holder.h"
#include "platform/clipboard.h"

// The picture an image control shows, when it shows one that has pixels.
inline const imaging::Picture* ImagenMostrada(const imaging::PictureHolder& holder) {
  const imaging::Picture* shown = holder.Shown();
  return shown && !shown->Empty() ? shown : nullptr;
}

// The picture on the clipboard, as a bitmap and as a PNG, each made from this copy of it
// when a program asks.
void CopiarAlPortapapeles(platform::Clipboard& clipboard, imaging::Picture copia);
// The clipboard's picture; none when it holds none. A picture that cannot be read fails
// with its format's message.
std::optional<imaging::Picture> ImagenDelPortapapeles(platform::Clipboard& clipboard);
