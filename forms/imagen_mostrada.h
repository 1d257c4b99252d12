// The picture an image control shows, when it shows one that has pixels.
#pragma once
#include "imaging/picture_holder.h"

inline const imaging::Picture* ImagenMostrada(const imaging::PictureHolder& holder) {
  const imaging::Picture* shown = holder.Shown();
  return shown && !shown->Empty() ? shown : nullptr;
}
