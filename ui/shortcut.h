// A key that chooses a menu item, shown after the item's caption the Windows way, and the
// keys a picture that has the keyboard acts on.
#pragma once
#include <string>

namespace ui {

enum class Key { None, B, C, E, F, L, M, N, P, R, S, T, V, Y, Z, PrintScreen, Delete, Escape, Left, Right, Up, Down };

struct ShortCut {
  Key key = Key::None;
  bool ctrl = false;
  bool shift = false;
  bool operator==(const ShortCut&) const = default;
};

// The key's name as the Spanish system writes it ("Ctrl+C", "Impr Pant"); empty for none.
std::string ShortCutText(ShortCut shortCut);

}  // namespace ui
