#include "shortcut.h"

namespace ui {

std::string ShortCutText(ShortCut shortCut) {
  std::string key;
  switch (shortCut.key) {
    case Key::None: return "";
    case Key::C: key = "C"; break;
    case Key::V: key = "V"; break;
    case Key::Y: key = "Y"; break;
    case Key::Z: key = "Z"; break;
    case Key::PrintScreen: key = "Impr Pant"; break;
  }
  return shortCut.ctrl ? "Ctrl+" + key : key;
}

}  // namespace ui
