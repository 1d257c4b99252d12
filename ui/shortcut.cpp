/*
 * Builds a shortcut's text: Ctrl, then Shift, then the key.
 */
#include "shortcut.h"

namespace ui {

std::string ShortCutText(ShortCut shortCut) {
  std::string key;
  switch (shortCut.key) {
    case Key::None: return "";
    case Key::PrintScreen: key = "Impr Pant"; break;
    case Key::Delete: key = "Supr"; break;
    case Key::Escape: key = "Esc"; break;
    case Key::Left: key = "Izquierda"; break;
    case Key::Right: key = "Derecha"; break;
    case Key::Up: key = "Arriba"; break;
    case Key::Down: key = "Abajo"; break;
    // The enum's value is the index here: Key::C is 2 and gives "C". A new letter must go into
    // both at the same place.
    default: key = std::string(1, "?BCEFLMNPRSTVYZ"[static_cast<int>(shortCut.key)]); break;
  }
  return (shortCut.ctrl ? "Ctrl+" : "") + std::string(shortCut.shift ? "Mayús+" : "") + key;
}

}  // namespace ui
