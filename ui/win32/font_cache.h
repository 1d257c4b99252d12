// The font the windows were designed with, made once for each DPI it is asked at and
// kept while the windows that use it live.
#pragma once
#include <windows.h>

#include <map>

#include "win32/handles.h"

namespace ui::win32 {

class FontCache {
 public:
  HFONT Font(int dpi);

 private:
  std::map<int, win::GdiObject<HFONT>> fonts_;
};

}  // namespace ui::win32
